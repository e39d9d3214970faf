// Vuetify's small tonal chip, small button and icon as its components draw them, from plain
// elements: a list page shows fifty rows of them, and fifty of each of those components cost more
// to mount than the rest of the screen. The theme's colours come from the surrounding page.
import 'vuetify/lib/components/VBtn/VBtn.css'
import 'vuetify/lib/components/VChip/VChip.css'
import 'vuetify/lib/components/VIcon/VIcon.css'
import { ICONS } from 'virtual:brovika-icons'
import { h } from 'vue'
import type { FunctionalComponent } from 'vue'

/** An "mdi-…" name written whole where it is used, so that the build bundles its path. */
export const PlainIcon: FunctionalComponent<{ icon: string; start?: boolean }> = (props) =>
  h(
    'i',
    {
      class: ['v-icon notranslate v-icon--size-default', props.start && 'v-icon--start'],
      'aria-hidden': 'true',
    },
    [
      h(
        'svg',
        {
          class: 'v-icon__svg',
          xmlns: 'http://www.w3.org/2000/svg',
          viewBox: '0 0 24 24',
          role: 'img',
          'aria-hidden': 'true',
        },
        [h('path', { d: ICONS[props.icon] ?? '' })],
      ),
    ],
  )
PlainIcon.props = ['icon', 'start']

/** A small tonal chip in the theme colour `color` (none: the text's colour). */
export const PlainChip: FunctionalComponent<{ color?: string }> = (props, { slots }) =>
  h(
    'span',
    {
      class: [
        'v-chip v-chip--density-default v-chip--size-small v-chip--variant-tonal',
        props.color && `text-${props.color}`,
      ],
      draggable: 'false',
    },
    [
      h('span', { class: 'v-chip__underlay' }),
      h('div', { class: 'v-chip__content' }, slots.default?.()),
    ],
  )
PlainChip.props = ['color']

/** A small button of `variant` ("tonal" or "text") in the theme colour `color`. */
export const PlainButton: FunctionalComponent<{ variant: 'tonal' | 'text'; color?: string }> = (
  props,
  { slots },
) =>
  h(
    'button',
    {
      type: 'button',
      class: [
        `v-btn v-btn--density-default rounded-lg v-btn--size-small v-btn--variant-${props.variant} text-none`,
        props.color && `text-${props.color}`,
      ],
    },
    [
      h('span', { class: 'v-btn__overlay' }),
      h('span', { class: 'v-btn__underlay' }),
      h('span', { class: 'v-btn__content' }, slots.default?.()),
    ],
  )
PlainButton.props = ['variant', 'color']
