import { describe, expect, it } from 'vitest'
import { contrastOf, parseHex, readableOn } from './readableColor'

const ratio = contrastOf
const rgb = (c: string) => parseHex(c) ?? [0, 0, 0]

describe('readable shades of line colours', () => {
  it.each([
    // colour, background, what happens
    ['#5eead4', '#ffffff', 'darkened'],
    ['#ffd166', '#fafafa', 'darkened'],
    ['#ff7a45', '#ffffff', 'darkened'],
    ['#333333', '#0c0c0c', 'lightened'],
    ['#b48cf2', '#1e1e1e', 'unchanged'],
    ['#0f766e', '#ffffff', 'unchanged'],
  ])('%s on %s is %s and then reads at 4.5:1', (colour, background, change) => {
    const shade = readableOn(colour, background)
    expect(ratio(shade, background)).toBeGreaterThanOrEqual(4.5)
    if (change === 'unchanged') expect(shade).toBe(colour)
    else {
      expect(shade).not.toBe(colour)
      const [c, s] = [rgb(colour), rgb(shade)]
      // towards black or white: every channel moves the same way
      const moved = c.map((v, i) => Math.sign(s[i] - v)).filter((d) => d !== 0)
      expect(new Set(moved)).toEqual(new Set([change === 'darkened' ? -1 : 1]))
    }
  })

  it('keeps the hue: the least mixing that reaches the ratio, not black', () => {
    const shade = readableOn('#5eead4', '#ffffff')
    expect(ratio(shade, '#ffffff')).toBeLessThan(4.7)
    const [r, g, b] = rgb(shade)
    expect(g).toBeGreaterThan(r)
    expect(b).toBeGreaterThan(r)
  })

  it('passes colours it cannot read unchanged, and reads #rgb', () => {
    expect(readableOn('rgba(0,0,0,0.55)', '#ffffff')).toBe('rgba(0,0,0,0.55)')
    expect(readableOn('red', '#ffffff')).toBe('red')
    expect(readableOn('#fd6', '#ffffff')).toMatch(/^#[0-9a-f]{6}$/)
    expect(parseHex('#fd6')).toEqual([255, 221, 102])
  })
})
