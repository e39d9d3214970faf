import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createFakeInventory } from '../../testing/fakeInventory'
import { $, mountWithPage, unmountAll } from '../../testing/mountPage'
import type { ScheduleItem } from '../useSchedule'
import JobCardPrintDialog from './JobCardPrintDialog.vue'

const ROW: ScheduleItem = {
  num: -1001,
  green: 'Kenya Kiambu',
  weight: '12 kg',
  date: '2026-05-14',
  time: '08:00',
  status: 'planned',
  weightState: 'pending',
  batchNumber: '260514-01',
  dry_inventory_id: 21,
}

// A card dialog over a mirror that holds the batch's lot; print_page answers as `print` does.
async function open(print: () => unknown) {
  const db = createFakeInventory()
  db.addRow('warehouse_locations', { id: 5, data: { name: 'Cold room' } })
  db.addRow('dry_inventory', {
    id: 21,
    data: { lot_number: 'KA-1', warehouse_location_id: 5, weight_balance: 12000 },
  })
  const page = await mountWithPage(JobCardPrintDialog, {
    shell: { commands: { ...db.commands, print_page: print } },
    props: { modelValue: true, schedule: ROW },
  })
  await vi.waitFor(() => {
    expect(
      document.querySelector('[data-test=job-card-dialog] [data-test=job-card]')?.textContent,
    ).toContain('KA-1')
  })
  return page
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {})
  vi.stubGlobal('print', () => undefined)
})

afterEach(() => {
  unmountAll()
  vi.restoreAllMocks()
  vi.unstubAllGlobals()
})

describe('job card dialog', () => {
  it('shows the lot number and where the lot waits', async () => {
    await open(() => null)
    const card =
      document.querySelector('[data-test=job-card-dialog] [data-test=job-card]')?.textContent ?? ''
    expect(card).toMatch(/LOT\s*KA-1/)
    expect(card).toMatch(/LOCATION\s*Cold room/)
  })

  it('a failed print says why; a second click while printing prints nothing more', async () => {
    let fail: (reason: unknown) => void = () => {}
    const print = vi.fn(
      () =>
        new Promise((_, reject) => {
          fail = reject
        }),
    )
    const { shell } = await open(print)
    const button = $('[data-test=job-card-print]')
    button.click()
    await vi.waitFor(() => {
      expect(print).toHaveBeenCalledTimes(1)
    })
    button.click()
    button.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }))
    // the bridge rejects with the native error's text
    fail('no printer named "Zebra"')
    await vi.waitFor(() => {
      expect(document.querySelector('[data-test=job-card-print-failed]')?.textContent).toContain(
        'Printing failed: no printer named "Zebra"',
      )
    })
    await flushPromises()
    expect(shell?.callsOf('print_page')).toHaveLength(1)
  })
})
