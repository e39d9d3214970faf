// Text in a line's colour that stays readable on the theme: the light line colours (teal ET,
// yellow dry end) fall to 1.4:1 on white, so text takes a darker (or, on dark, lighter) shade of
// the same hue until it reaches the contrast asked for. Lines keep the colour as chosen.

type Rgb = readonly [number, number, number]

/** '#rgb' or '#rrggbb' as channels 0..255; null for anything else. */
export function parseHex(color: string): Rgb | null {
  const short = /^#([0-9a-f])([0-9a-f])([0-9a-f])$/i.exec(color)
  if (short) return [0, 1, 2].map((i) => parseInt(short[i + 1].repeat(2), 16)) as unknown as Rgb
  const long = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(color)
  if (long) return [0, 1, 2].map((i) => parseInt(long[i + 1], 16)) as unknown as Rgb
  return null
}

function luminance([r, g, b]: Rgb): number {
  const channel = (v: number) => {
    const c = v / 255
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4
  }
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)
}

/** The contrast of two hex colours; 1 when either is not one. */
export function contrastOf(a: string, b: string): number {
  const [x, y] = [parseHex(a), parseHex(b)]
  return x && y ? contrastRatio(x, y) : 1
}

export function contrastRatio(a: Rgb, b: Rgb): number {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x)
  return (hi + 0.05) / (lo + 0.05)
}

const hex = (c: Rgb) => '#' + c.map((v) => Math.round(v).toString(16).padStart(2, '0')).join('')

/**
 * `color`, or the nearest shade of it mixed towards black (on a light background) or white (on a
 * dark one) that reaches `ratio` against `background`. Colours that are not hex pass unchanged.
 */
export function readableOn(color: string, background: string, ratio = 4.5): string {
  const fg = parseHex(color)
  const bg = parseHex(background)
  if (!fg || !bg || contrastRatio(fg, bg) >= ratio) return color
  const toward: Rgb = luminance(bg) > 0.18 ? [0, 0, 0] : [255, 255, 255]
  const mix = (share: number): Rgb =>
    [0, 1, 2].map((i) => fg[i] + (toward[i] - fg[i]) * share) as unknown as Rgb
  // The least mixing that reaches the ratio; contrast grows with the share towards the extreme.
  let [low, high] = [0, 1]
  for (let step = 0; step < 16; step++) {
    const middle = (low + high) / 2
    if (contrastRatio(mix(middle), bg) >= ratio) high = middle
    else low = middle
  }
  // Whole channel values may round back under the ratio: a step further when they do.
  let share = high
  const rounded = (c: Rgb): Rgb => [Math.round(c[0]), Math.round(c[1]), Math.round(c[2])]
  while (share < 1 && contrastRatio(rounded(mix(share)), bg) < ratio)
    share = Math.min(1, share + 1 / 255)
  return hex(mix(share))
}

/** The backgrounds chart text is read on: the lightest of each theme's (a dialog's surface). */
export const TEXT_BACKGROUND = { dark: '#1e1e1e', light: '#ffffff' } as const
