// Every catalogue but en-GB as its own chunk, so the page loads only the locales it shows.
import type { Catalogue, CatalogueWithoutFeatures } from './catalogues/types'

export type AnyCatalogue = Catalogue | CatalogueWithoutFeatures

const modules = import.meta.glob<AnyCatalogue>(
  [
    './catalogues/*.ts',
    '!./catalogues/en-GB.ts',
    '!./catalogues/types.ts',
    '!./catalogues/*.test.ts',
  ],
  { import: 'default' },
)

const PATH_PREFIX = './catalogues/'
const PATH_SUFFIX = '.ts'

/** Locale code to the loader of its catalogue. */
export const catalogueLoaders: Readonly<Record<string, (() => Promise<AnyCatalogue>) | undefined>> =
  Object.fromEntries(
    Object.entries(modules).map(([path, load]) => [
      path.slice(PATH_PREFIX.length, -PATH_SUFFIX.length),
      load,
    ]),
  )
