import { describe, expect, it } from 'vitest'
import { pruneUtilities, wordsIn } from './utilityCss'

const STYLESHEET = `
html{overflow-y:scroll}
.v-btn{display:inline-flex}
.fade-transition-enter-active{transition:opacity .2s}
.d-flex{display:flex!important}
.d-none{display:none!important}
.ma-2{margin:8px!important}
.text-grey{color:#9e9e9e!important}
.text-h6{font-size:1.25rem!important}
.rounded-lg{border-radius:8px!important}
.elevation-4{box-shadow:none!important}
.d-sr-only,.d-sr-only-focusable:not(:focus){clip:rect(0,0,0,0)!important}
.v-locale--is-rtl .float-end{float:left!important}
@media (min-width:600px){.d-sm-flex{display:flex!important}.d-sm-none{display:none!important}}
@keyframes v-shake{59%{margin-left:0}}
`

describe('the utility classes of the base stylesheet', () => {
  const words = wordsIn([
    '<div class="d-flex text-h6"><v-sheet rounded="lg" color="grey" elevation="4">',
    "const hidden = 'd-sr-only'",
  ])
  const pruned = pruneUtilities(STYLESHEET, words)

  it.each([
    ['a class written in a source', '.d-flex{'],
    ['a prop-made colour class', '.text-grey{'],
    ['a prop-made rounding class', '.rounded-lg{'],
    ['a prop-made elevation class', '.elevation-4{'],
    ['typography written whole', '.text-h6{'],
    ['the used one of two selectors', '.d-sr-only{'],
    ['an element rule', 'html{'],
    ["Vuetify's own class", '.v-btn{'],
    ['a transition class', '.fade-transition-enter-active{'],
    ['a keyframe', '@keyframes v-shake'],
  ])('keeps %s', (_, kept) => {
    expect(pruned).toContain(kept)
  })

  it.each([
    ['an unused class', '.d-none'],
    ['an unused spacing class', '.ma-2'],
    ['an unused selector of a shared rule', 'd-sr-only-focusable'],
    ['an unused class under the direction class', '.float-end'],
    ['an unused breakpoint class and its emptied media query', '@media'],
  ])('drops %s', (_, dropped) => {
    expect(pruned).not.toContain(dropped)
  })
})
