import type { DiscoveryCandidate } from '../bridge'

/** A discovery candidate as the native side sends it: every raw field present, null unless given. */
export function discoveryCandidate(
  fields: Partial<Omit<DiscoveryCandidate, 'raw'>> & { id: string },
  raw: Partial<DiscoveryCandidate['raw']> = {},
): DiscoveryCandidate {
  return {
    channel: 'usb_serial',
    confidence: 'unknown',
    displayName: fields.id,
    fingerprintId: null,
    suggestedProtocol: null,
    ...fields,
    raw: {
      serialPort: null,
      usbVid: null,
      usbPid: null,
      usbManufacturer: null,
      usbProduct: null,
      usbSerialNumber: null,
      bleName: null,
      bleAddress: null,
      tcpHost: null,
      tcpPort: null,
      phidgetDeviceId: null,
      phidgetSerial: null,
      ...raw,
    },
  }
}
