import type enGB from './en-GB'

export type Catalogue = typeof enGB

/** The locales whose sign-in screen shows the English feature list. */
export type CatalogueWithoutFeatures = Omit<Catalogue, 'authMarketing'> & {
  authMarketing: Omit<Catalogue['authMarketing'], 'features'>
}
