// A finished roast for `roasts_insert`: 7,200 samples at 0.1 s from a minute before CHARGE, the
// bean temperature falling to its turning point at 90 s, then rising.
export function roastRecord(uuid, day, batch, lift) {
  const samples = []
  for (let i = 0; i < 7200; i++) {
    const t = Math.round((i * 0.1 - 60) * 10) / 10
    const bt = t < 0 ? 150 : t <= 90 ? 200 - t * 0.9 : 119 + (t - 90) * (0.16 + lift * 0.001)
    samples.push({ t, bt, et: 230 + t * 0.02, ror: 8.25, gas: 40, fan: 30, drum: 60 })
  }
  return {
    brovika_event_uuid: uuid,
    instance_uuid: null,
    live_session_uuid: uuid,
    roast_schedule_id: null,
    schedule_local_num: null,
    dry_inventory_id: null,
    bean_id: null,
    roast_profile_id: null,
    target: null,
    operator_user_id: null,
    started_at: `2025-03-${day}T08:00:00.000Z`,
    dropped_at: `2025-03-${day}T08:10:51.000Z`,
    total_seconds: 650.7,
    dry_end_seconds: 250,
    first_crack_start_seconds: 480.3,
    first_crack_end_seconds: null,
    drop_seconds: 650.7,
    development_ratio: 0.26,
    green_weight_kg: 12,
    roasted_weight_kg: 10.2,
    weight_loss_pct: 15,
    agtron_whole: null,
    agtron_ground: null,
    samples,
    setpoints: [],
    events: [
      { type: 'charge', time_seconds: 0, timestamp_ms: 1 },
      { type: 'dryEnd', time_seconds: 250, timestamp_ms: 2 },
      { type: 'firstCrackStart', time_seconds: 480.3, timestamp_ms: 3 },
      { type: 'drop', time_seconds: 650.7, timestamp_ms: 4 },
    ],
    meta: {
      bean_name: 'Huila',
      profile_name: null,
      machine_name: 'Drum 15',
      operator_name: 'Ana',
      batch_number: batch,
      notes: 'Sweet, long finish',
      target_name: null,
    },
  }
}
