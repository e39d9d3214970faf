import { describe, expect, it } from 'vitest'
import { exportName, iconNamesIn, iconsModule } from './icons'

describe('icons module', () => {
  it.each([
    ['mdi-fire', 'mdiFire'],
    ['mdi-cloud-off-outline', 'mdiCloudOffOutline'],
    ['mdi-numeric-1-box', 'mdiNumeric1Box'],
    ['mdi-clipboard-text-clock-outline', 'mdiClipboardTextClockOutline'],
  ])('%s is exported as %s', (name, exported) => {
    expect(exportName(name)).toBe(exported)
  })

  it('imports only the icons named whole in the sources', () => {
    const names = iconNamesIn(["icon: 'mdi-fire'", '<v-icon icon="mdi-record" />', 'mdi-fire'])
    const code = iconsModule(names, new Set(['mdiFire', 'mdiFireAlert', 'mdiRecord']))
    expect(code).toBe(
      "import { mdiFire, mdiRecord } from '@mdi/js'\n" +
        "export const ICONS = {\n  'mdi-fire': mdiFire,\n  'mdi-record': mdiRecord,\n}\n",
    )
  })

  it('refuses a name the icon set does not have rather than showing an empty icon', () => {
    expect(() => iconsModule(['mdi-fire', 'mdi-fier'], new Set(['mdiFire']))).toThrow(
      /not in Material Design Icons: mdi-fier$/,
    )
  })
})
