// Batches made through the page's bridge, for the tests that roast one.

/** A day as the schedule stores it: the local calendar's YYYY-MM-DD. */
export function localDay(date) {
  const pad = (n) => String(n).padStart(2, '0')
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`
}

/**
 * Today's local batch of 12 kg of Kenya Kiambu, numbered `batchNumber`, weighed out from a local
 * lot of 20 kg. Answers the stored schedule row.
 */
export async function weighedOutBatch(app, batchNumber) {
  const { lot_local_uuid: lot } = await app.call('inventory_receive_local', {
    lotData: JSON.stringify({ weight_balance: 20000, total_weight: 20000 }),
    outboxPayload: JSON.stringify({ quantity: 20000 }),
  })
  const { schedule } = await app.call('schedules_create_local', {
    input: {
      dry_inventory_id: -5,
      dry_inventory_local_uuid: lot,
      bean_name_snapshot: 'Kenya Kiambu',
      green_weight_kg: 12,
      scheduled_date: localDay(new Date()),
      batch_number: batchNumber,
    },
    outboxPayload: JSON.stringify({ green_weight_kg: 12 }),
  })
  await app.call('schedules_mark_weighed_local', {
    scheduleLocalNum: schedule.local_num,
    actualGreenKg: 12,
  })
  return schedule
}
