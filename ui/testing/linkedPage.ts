// The settings and the stored token of a page linked to a tenant on this machine.
export const LINKED_SETTINGS = {
  'connection.mode': 'connected',
  'connection.host': 'localhost:8080',
  'connection.tenantName': 'Acme Roasters',
}
export const LINKED_SECRETS = { 'cloud.token': 'kalvetra_test' }
