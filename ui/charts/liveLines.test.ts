import { describe, expect, it } from 'vitest'
import { drawLiveLines, newestDrawn } from './liveLines'
import type { AxisTransform, LiveLine } from './liveLines'

// A context that notes the path calls made while it strokes or fills.
function recorder() {
  const calls: string[] = []
  let path: string[] = []
  const context = new Proxy(
    {},
    {
      get(_, name: string) {
        if (name === 'beginPath') return () => (path = [])
        if (name === 'moveTo' || name === 'lineTo')
          return (x: number, y: number) => path.push(`${name === 'moveTo' ? 'M' : 'L'}${x},${y}`)
        if (name === 'closePath') return () => path.push('Z')
        if (name === 'stroke' || name === 'fill')
          return () => calls.push(`${name} ${path.join(' ')}`)
        if (name === 'fillText')
          return (text: string, x: number, y: number) => calls.push(`text ${text} ${x},${y}`)
        return () => {}
      },
      set: () => true,
    },
  ) as CanvasRenderingContext2D
  return { context, calls }
}

// One pixel a second across, one a degree up from 200 px.
const AXES: AxisTransform = {
  x0: 10,
  kx: 1,
  y0: 200,
  ky: -1,
  clip: { x: 10, y: 0, width: 800, height: 200 },
}

function line(points: [number, number | null][], rest: Partial<LiveLine> = {}): LiveLine {
  return {
    id: 's-et',
    points,
    color: '#0ff',
    width: 2,
    dash: [],
    opacity: 1,
    step: false,
    fill: null,
    xAxisIndex: 0,
    yAxisIndex: 0,
    z: 2,
    endLabel: null,
    ...rest,
  }
}

describe('drawLiveLines', () => {
  it.each([
    {
      name: 'a lost feed breaks the line: no stroke across the gap',
      line: line([
        [0, 100],
        [1, 101],
        [30, null],
        [60, 130],
        [61, 131],
      ]),
      drawn: ['stroke M10,100 L11,99 M70,70 L71,69'],
    },
    {
      name: 'a lane holds each setting until the next and fills down to zero',
      line: line(
        [
          [0, 50],
          [10, 80],
          [20, 80],
        ],
        { step: true, fill: 0.2 },
      ),
      drawn: [
        'fill M10,200 L10,150 L20,150 L20,120 L30,120 L30,120 L30,200 Z',
        'stroke M10,150 L20,150 L20,120 L30,120 L30,120',
      ],
    },
    {
      name: 'the bean temperature prints its newest value beside its newest point',
      line: line(
        [
          [0, 90],
          [5, 95],
        ],
        { id: 's-bt', endLabel: { text: '● 95°', color: '#c50', font: '600 12px sans-serif' } },
      ),
      drawn: ['stroke M10,110 L15,105', 'text ● 95° 20,105'],
    },
  ])('$name', ({ line, drawn }) => {
    const { context, calls } = recorder()
    drawLiveLines(context, [line], () => AXES)
    expect(calls).toEqual(drawn)
  })

  it('leaves out a line whose axes are not laid out', () => {
    const { context, calls } = recorder()
    drawLiveLines(context, [line([[0, 1]])], () => null)
    expect(calls).toEqual([])
  })

  it('names the newest time with a bean temperature', () => {
    const bt = line(
      [
        [0, 90],
        [4, 94],
        [6, null],
      ],
      { id: 's-bt' },
    )
    expect(newestDrawn([line([[9, 1]]), bt])).toBe(4)
    expect(newestDrawn([line([[9, 1]])])).toBeNull()
  })
})
