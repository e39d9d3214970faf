// The application's version as the page shows it. The build's own version from the first moment;
// the shell's report, asked once per page, replaces it (in a real build the two are the same, both
// taken from the native project's version).
import { readonly, ref } from 'vue'
import type { Ref } from 'vue'
import { appVersion } from '../bridge'
import { registerStoreReset } from '../base/storeResets'

const version = ref(__BROVIKA_VERSION__)
let reported: Promise<string | null> | null = null

registerStoreReset(() => {
  version.value = __BROVIKA_VERSION__
  reported = null
})

/** The version the shell reports, asked once per page; null when it cannot answer. */
export function reportedAppVersion(): Promise<string | null> {
  reported ??= appVersion().then(
    (answer) => {
      version.value = answer
      return answer
    },
    () => null,
  )
  return reported
}

/** The version text; a failed report leaves the build's version. */
export function useAppVersion(): Readonly<Ref<string>> {
  void reportedAppVersion()
  return readonly(version)
}
