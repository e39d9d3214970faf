export {
  DRAIN_INTERVAL_MS,
  hasLocalInventoryData,
  LOT_ALREADY_SYNCED,
  retryAllOutbox,
  retryOutboxEvent,
  useBeanCatalogue,
  useInventory,
  wipeLocalInventory,
} from './useInventory'
export type { InventoryStore } from './useInventory'
export { refreshOutbox } from './mirror'
export { ATTEMPT_CAP, drainOutbox, holdPasses, passSettled, withPassesHeld } from './outbox'
export type { BeanData, InventoryRow, LocationData, LotData, SupplierData } from './rows'
export type { BeanFields, BeanInput, ReceiveInput, SupplierInput } from './writes'
