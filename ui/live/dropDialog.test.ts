import { describe, expect, it } from 'vitest'
import { predictedLossPct } from './dropDialog'
import type { RoastContext } from './useRoastSession'

const CTX: RoastContext = { profileName: 'Light', beanName: 'Guji', targetGreenKg: 10 }

function roast(sortKey: string, lossPct: number | null, over: object = {}) {
  return { sortKey, profile: 'Light', green: 'Guji', actualGreenKg: 10, lossPct, ...over }
}

describe('predictedLossPct', () => {
  it.each([
    {
      name: 'the newest like roast, whatever the list order',
      roasts: [roast('2026-05-01T08:00', 12), roast('2026-05-10T08:00', 15)],
      ctx: CTX,
      loss: 15,
    },
    {
      name: 'a newer roast without a loss is passed over',
      roasts: [roast('2026-05-11T08:00', null), roast('2026-05-10T08:00', 15)],
      ctx: CTX,
      loss: 15,
    },
    {
      name: 'a green weight 0.01 kg off still counts, 0.02 does not',
      roasts: [
        roast('2026-05-11T08:00', 18, { actualGreenKg: 10.02 }),
        roast('2026-05-10T08:00', 14, { actualGreenKg: 10.01 }),
      ],
      ctx: CTX,
      loss: 14,
    },
    {
      name: 'another profile or coffee is no match',
      roasts: [
        roast('2026-05-11T08:00', 18, { profile: 'Dark' }),
        roast('2026-05-10T08:00', 14, { green: 'Huila' }),
      ],
      ctx: CTX,
      loss: null,
    },
    {
      name: 'a batch without a green weight predicts nothing',
      roasts: [roast('2026-05-10T08:00', 15)],
      ctx: { ...CTX, targetGreenKg: null },
      loss: null,
    },
    {
      name: 'no context predicts nothing',
      roasts: [roast('2026-05-10T08:00', 15)],
      ctx: null,
      loss: null,
    },
  ])('$name', (c) => {
    expect(predictedLossPct(c.roasts, c.ctx)).toBe(c.loss)
  })
})
