import { describe, expect, it } from 'vitest'
import { iconNamesIn, pruneIconCss } from './iconFont'

const css = `@font-face {
  font-family: "Material Design Icons";
  src: url("../fonts/materialdesignicons-webfont.eot?v=7.4.47");
  src: url("../fonts/materialdesignicons-webfont.eot?#iefix&v=7.4.47") format("embedded-opentype"), url("../fonts/materialdesignicons-webfont.woff2?v=7.4.47") format("woff2"), url("../fonts/materialdesignicons-webfont.woff?v=7.4.47") format("woff");
  font-weight: normal;
}
.mdi:before,
.mdi-set {
  display: inline-block;
}
.mdi-fire::before {
  content: "\\F0238";
}
.mdi-fire-alert::before {
  content: "\\F15D7";
}
.mdi-record::before {
  content: "\\F044A";
}
.mdi-18px.mdi-set, .mdi-18px.mdi:before {
  font-size: 18px;
}
`

describe('icon font pruning', () => {
  it('keeps the named glyphs, the shared rules and only the woff2 font', () => {
    const out = pruneIconCss(css, iconNamesIn(["icon: 'mdi-fire'", '<v-icon icon="mdi-record" />']))
    expect(out).toContain('.mdi-fire::before')
    expect(out).toContain('.mdi-record::before')
    // a longer name that begins with a kept one is a different icon
    expect(out).not.toContain('mdi-fire-alert')
    expect(out).toContain('.mdi:before')
    expect(out).toContain('.mdi-18px')
    expect(out).toContain('url("../fonts/materialdesignicons-webfont.woff2") format("woff2")')
    expect(out).not.toMatch(/\.eot|\.woff"|\.ttf/)
  })

  it('refuses a style sheet it does not understand rather than shipping no font', () => {
    expect(() => pruneIconCss('.mdi-fire::before { content: "x"; }', new Set())).toThrow(/@font-face/)
    expect(() => pruneIconCss('@font-face { src: url("a.ttf"); }', new Set())).toThrow(/woff2/)
  })
})
