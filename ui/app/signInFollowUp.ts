// What follows a successful connect from the sign-in screen. The screen goes as soon as the
// connection is made, so the choice about local data (the reconcile wizard, shown by the frame)
// and the hold of outbox passes live here, for the whole way from the connect to the schedule.
import { ref } from 'vue'
import { useSettings } from '../settings/useSettings'
import { registerStoreReset } from '../base/storeResets'
import { useAppMode } from '../shared/useAppMode'
import { useNavigation } from '../shared/useNavigation'

const RECONCILED = 'reconcile.completed_for.'

const wizardOpen = ref(false)
let host = ''
// The outbox has one sender: no pass starts between the connect and the choice of what to do
// with the local data; releasing the hold starts one.
let releasePasses: (() => void) | null = null

registerStoreReset(() => {
  wizardOpen.value = false
  host = ''
  releasePasses = null
})

function release(): void {
  releasePasses?.()
  releasePasses = null
}

function enterApplication(): void {
  useAppMode().setAppMode('app')
  void useNavigation().navigate('schedule')
}

// The inventory store loads after the first screen; a connect waits for it.
const inventory = () => import('../inventory')

/** Before a connect: holds passes until the connect fails or the application is entered. */
async function beforeConnect(): Promise<void> {
  release()
  const { holdPasses } = await inventory()
  release()
  releasePasses = holdPasses()
}

function connectFailed(): void {
  release()
}

async function holdsLocalData(): Promise<boolean> {
  try {
    const { hasLocalInventoryData } = await inventory()
    return await hasLocalInventoryData()
  } catch (error) {
    console.warn('[SignInScreen] local data check failed:', error)
    return false
  }
}

/** After a connect to `connectedHost`: the wizard when there is local data not yet reconciled. */
async function afterConnect(connectedHost: string): Promise<void> {
  host = connectedHost
  const done = useSettings().get(RECONCILED + host) === '1'
  if (!done && (await holdsLocalData())) {
    wizardOpen.value = true
    return
  }
  release()
  enterApplication()
}

function wizardDone(): void {
  void useSettings().set(RECONCILED + host, '1')
  wizardOpen.value = false
  release()
  enterApplication()
}

export function useSignInFollowUp() {
  return { wizardOpen, beforeConnect, connectFailed, afterConnect, wizardDone, enterApplication }
}
