/** A random version-4 uuid, lower-case and hyphenated. */
export function randomUuid(): string {
  const cryptoApi = globalThis.crypto as Crypto | undefined
  // randomUUID exists only in secure contexts; the pattern below covers the others.
  if (typeof cryptoApi?.randomUUID === 'function') return cryptoApi.randomUUID()
  const digit = (): number =>
    cryptoApi
      ? cryptoApi.getRandomValues(new Uint8Array(1))[0] & 0xf
      : Math.floor(Math.random() * 16)
  return 'xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx'.replace(/[xy]/g, (c) =>
    (c === 'x' ? digit() : (digit() & 0x3) | 0x8).toString(16),
  )
}
