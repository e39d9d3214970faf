import js from '@eslint/js'
import { defineConfig } from 'eslint/config'
import prettier from 'eslint-config-prettier/flat'
import pluginVue from 'eslint-plugin-vue'
import globals from 'globals'
import tseslint from 'typescript-eslint'
import { floorPlanPlugin } from './build/floorPlan.js'

// `npm run lint` runs from the repository root so that the end-to-end tests and the benchmark
// drivers are linted too; patterns begin with ** so that eslint run inside ui/ reads them alike.
export default defineConfig(
  { ignores: ['**/dist/**', '**/node_modules/**'] },
  {
    // Node scripts: end-to-end tests and their harness, benchmark drivers, this file.
    files: ['**/*.js', '**/*.mjs'],
    extends: [js.configs.recommended],
    languageOptions: { ecmaVersion: 'latest', sourceType: 'module', globals: globals.node },
  },
  {
    // The front end, checked with its types.
    files: ['**/*.ts', '**/*.vue'],
    extends: [
      js.configs.recommended,
      tseslint.configs.strictTypeChecked,
      pluginVue.configs['flat/recommended'],
    ],
    languageOptions: {
      ecmaVersion: 'latest',
      sourceType: 'module',
      // the build's own constants, replaced at bundling
      globals: { ...globals.browser, __BROVIKA_VERSION__: 'readonly', __BROVIKA_WEBSITE__: 'readonly' },
      parserOptions: {
        projectService: true,
        tsconfigRootDir: import.meta.dirname,
        extraFileExtensions: ['.vue'],
      },
    },
    plugins: { 'floor-plan': floorPlanPlugin },
    rules: {
      'floor-plan/direction': 'error',
      // Counts and sizes read naturally in messages.
      '@typescript-eslint/restrict-template-expressions': ['error', { allowNumber: true }],
    },
  },
  {
    files: ['**/*.vue'],
    languageOptions: { parserOptions: { parser: tseslint.parser } },
  },
  {
    // invoke rejects with the native error text itself, a string, as its callers expect.
    files: ['**/bridge/core.ts'],
    rules: { '@typescript-eslint/prefer-promise-reject-errors': 'off' },
  },
  // Layout is Prettier's (npm run format): the rules that would fight it are off.
  prettier,
)
