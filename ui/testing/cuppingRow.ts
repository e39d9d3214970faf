// One stored cupping as the cuppings list gives it, with the changes a test needs.
import type { CuppingRow } from '../bridge'

export function cuppingRow(change: Partial<CuppingRow> = {}): CuppingRow {
  return {
    local_uuid: 'c-1',
    id: null,
    brovika_event_uuid: null,
    roast_schedule_id: null,
    schedule_local_uuid: null,
    bean_id: null,
    cupper_user_id: null,
    coffee_name_snapshot: 'Kenya Nyeri',
    cupper_name_snapshot: 'Ana',
    roast_label_snapshot: 'B-7',
    cupping_date: '2026-03-05',
    brew_method: null,
    fragrance_aroma: 7.5,
    flavor: 7.5,
    aftertaste: 7.5,
    acidity: 7.5,
    body: 7.5,
    balance: 7.5,
    uniformity: 10,
    clean_cup: 10,
    sweetness: 10,
    overall: 7.5,
    total_score: 82.5,
    defect_taints: 0,
    defect_faults: 0,
    notes: null,
    flavor_descriptors: null,
    sync_status: 'synced',
    created_at: 1,
    updated_at: 1,
    deleted_at: null,
    ...change,
  }
}
