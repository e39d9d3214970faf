// What both memory benches start from: the built-in simulator streaming every `readIntervalMs`,
// the page on the live screen waiting for a roast.
import { inPage, goTo, until } from '../../e2e/support/screens.mjs'

export async function simulatorWaiting(app, readIntervalMs) {
  const presets = await app.call('hardware_presets')
  await inPage(app, 'return e2e.useHardware().start(arguments[0]).then(() => null)', {
    ...presets[0],
    id: 'bench-simulator',
    readIntervalMs,
  })
  await until(app, 'samples arrive', 'return e2e.useHardware().isStreaming.value')
  await goTo(app, 'live')
  await app.shown('[data-test=live-waiting]')
}
