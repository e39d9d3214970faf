// The texts of Preferences' audit log section: Dutch.
import type enGB from './en-GB'

export default {
  subtitle:
    'Elke wijziging in de voorraad en planning van je branderij, vanuit Brovika en vanaf het web.',
  notConnectedTitle: 'Verbind om het auditlog te zien',
  notConnectedText:
    'Het auditlog staat in Kalvetra. Verbind deze Brovika-installatie om de geschiedenis op te halen.',
  filterPlaceholder: 'Alle gebeurtenistypen',
  refresh: 'Vernieuwen',
  cols: {
    when: 'Wanneer',
    event: 'Gebeurtenis',
    details: 'Details',
    source: 'Bron',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Web',
  emptyTitle: 'Nog geen auditregels',
  emptyText:
    'Zodra je groene koffie ontvangt, brandingen plant en partijen beheert, verschijnt hier elke wijziging.',
  types: {
    receive: 'Groen ontvangen',
    lotUpdate: 'Partij bewerkt',
    lotWriteoff: 'Partij afgeschreven',
    lotDelete: 'Partij verwijderd',
    beanUpsert: 'Boon toegevoegd',
    supplierUpsert: 'Leverancier toegevoegd',
    scheduleCreate: 'Branding gepland',
    scheduleWeighedOut: 'Branding afgewogen',
  },
} satisfies typeof enGB
