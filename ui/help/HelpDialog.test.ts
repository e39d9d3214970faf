import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import 'vuetify/components'
import { removeFakeShell } from '../testing/fakeShell'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'
import deHelp from '../i18n/catalogues/help/de-DE.json'
import { setLocale } from '../i18n/i18n'
import enHelp from '../i18n/catalogues/help/en-GB.json'
import HelpDialog from './HelpDialog.vue'

const openHelp = (initialTopic: string | null) =>
  mountWithPage(HelpDialog, { props: { modelValue: true, initialTopic } })

afterEach(() => {
  unmountAll()
  removeFakeShell()
})

describe('the help dialog', () => {
  it.each([
    ['cuppings', 'cuppings', [null]],
    ['nonsense', 'quickstart', [null]],
    [null, 'quickstart', undefined],
  ])('opened on %s shows %s', async (initial, shown, emitted) => {
    const { wrapper } = await openHelp(initial)
    expect($('.pane').dataset.pane).toBe(shown)
    expect(wrapper.emitted('update:initialTopic')?.[0]).toEqual(emitted)
  })

  it('lays a topic out as heading, lead, steps and note, and follows the locale', async () => {
    const { i18n } = await openHelp('quickstart')
    const pane = () => $('.pane')
    const topic = enHelp.topics.quickstart
    expect($('[data-test=help-topic-title]').textContent.trim()).toBe(topic.title)
    const steps = [...pane().querySelectorAll('ol li')]
    expect(steps).toHaveLength(6)
    expect(steps[0].textContent).toContain(topic.sections[1].steps?.[0].d)
    // the steps section has no paragraphs of its own
    const stepsSection = steps[0].closest('ol')?.parentElement
    expect(stepsSection?.querySelectorAll('p')).toHaveLength(0)
    expect(stepsSection?.querySelector('.note')?.textContent.trim()).toBe(topic.sections[1].note)

    await setLocale('de-DE')
    await flushPromises()
    expect(i18n.global.locale.value).toBe('de-DE')
    expect($('[data-test=help-topic-title]').textContent.trim()).toBe(
      deHelp.topics.quickstart.title,
    )
    $('[data-topic=settings]').click()
    await flushPromises()
    expect(pane().querySelectorAll('h3')).toHaveLength(10)
  })
})
