// The one place for Vuetify's icons, component defaults and the two colour themes.
import '@mdi/font/css/materialdesignicons.css'
import 'vuetify/styles'
import { createVuetify } from 'vuetify'
import type { ThemeDefinition } from 'vuetify'
import { aliases, mdi } from 'vuetify/iconsets/mdi'

export const DARK_THEME = 'kalvetraDark'
export const LIGHT_THEME = 'kalvetraLight'

const kalvetraDark: ThemeDefinition = {
  dark: true,
  colors: {
    background: '#0c0c0c',
    surface: '#161616',
    primary: '#0ec1ab',
    secondary: '#5eead4',
    error: '#ff4d5e',
    info: '#4f8cff',
    success: '#5fd97e',
    warning: '#ffd166',
  },
}

const kalvetraLight: ThemeDefinition = {
  dark: false,
  colors: {
    background: '#fafafa',
    surface: '#ffffff',
    primary: '#0ec1ab',
    secondary: '#0e9994',
    error: '#dc2626',
    info: '#2563eb',
    success: '#16a34a',
    warning: '#ea580c',
  },
}

export function createAppVuetify() {
  return createVuetify({
    icons: { defaultSet: 'mdi', aliases, sets: { mdi } },
    theme: {
      defaultTheme: DARK_THEME,
      themes: { [DARK_THEME]: kalvetraDark, [LIGHT_THEME]: kalvetraLight },
    },
    defaults: {
      VBtn: { variant: 'flat', rounded: 'lg', class: 'text-none' },
      VTextField: { variant: 'outlined', density: 'comfortable' },
      VCard: { rounded: 'lg' },
    },
  })
}
