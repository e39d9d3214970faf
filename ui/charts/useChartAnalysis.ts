// The markup of one chart, kept on this computer under its target key ("roast:<uuid>",
// "profile:<uuid>"). Every change writes the whole list at once; there is no undo.
import { readonly, ref, shallowRef, toValue, watch } from 'vue'
import type { MaybeRefOrGetter, Ref } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import { newShapeId } from './analysisShape'
import type { AnalysisKind, AnalysisShape, NewAnalysisShape } from './analysisShape'

export interface ChartAnalysis {
  shapes: Readonly<Ref<readonly AnalysisShape[]>>
  activeTool: Readonly<Ref<AnalysisKind | null>>
  loading: Readonly<Ref<boolean>>
  /** The error of the newest write while it failed; null once a write succeeds. */
  saveError: Readonly<Ref<string | null>>
  load: () => Promise<void>
  add: (shape: NewAnalysisShape) => void
  remove: (id: string) => void
  clear: () => void
  setTool: (tool: AnalysisKind | null) => void
}

export function useChartAnalysis(targetKey: MaybeRefOrGetter<string>): ChartAnalysis {
  const shapes = shallowRef<readonly AnalysisShape[]>([])
  const activeTool = ref<AnalysisKind | null>(null)
  const loading = ref(false)
  const saveError = ref<string | null>(null)
  let loads = 0
  let saves = 0

  async function load(): Promise<void> {
    const key = toValue(targetKey)
    const mine = ++loads
    shapes.value = []
    saveError.value = null
    if (key === '' || !isInsideShell()) return
    loading.value = true
    try {
      const text = await invoke('chart_analysis_get', { target: key })
      if (mine !== loads) return
      const parsed: unknown = text === null ? null : JSON.parse(text)
      if (Array.isArray(parsed)) shapes.value = parsed as AnalysisShape[]
    } catch (error) {
      if (mine === loads) console.error('[useChartAnalysis] load failed', error)
    } finally {
      if (mine === loads) loading.value = false
    }
  }

  function save(): void {
    const key = toValue(targetKey)
    if (key === '' || !isInsideShell()) return
    // Writes are not queued: only the newest one says whether the stored list is the shown one.
    const mine = ++saves
    invoke('chart_analysis_save', { target: key, shapes: JSON.stringify(shapes.value) }).then(
      () => {
        if (mine === saves) saveError.value = null
      },
      (error: unknown) => {
        console.error('[useChartAnalysis] save failed', error)
        if (mine === saves) saveError.value = String(error)
      },
    )
  }

  watch(() => toValue(targetKey), load, { immediate: true })

  return {
    shapes,
    activeTool: readonly(activeTool),
    loading: readonly(loading),
    saveError: readonly(saveError),
    load,
    add(shape) {
      shapes.value = [...shapes.value, { ...shape, id: newShapeId() }]
      save()
    },
    remove(id) {
      shapes.value = shapes.value.filter((s) => s.id !== id)
      save()
    },
    clear() {
      if (shapes.value.length === 0) return
      shapes.value = []
      save()
    },
    setTool(tool) {
      activeTool.value = tool !== null && activeTool.value === tool ? null : tool
    },
  }
}
