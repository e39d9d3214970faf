// The texts of Preferences' audit log section: Latvian.
import type enGB from './en-GB'

export default {
  subtitle: 'Katra izmaiņa jūsu grauzdētavas krājumos un grafikā — no Brovika un no tīmekļa.',
  notConnectedTitle: 'Savienojiet, lai redzētu audita žurnālu',
  notConnectedText:
    'Audita žurnāls tiek glabāts Kalvetra. Savienojiet šo Brovika instalāciju, lai iegūtu vēsturi.',
  filterPlaceholder: 'Visi notikumu veidi',
  refresh: 'Atsvaidzināt',
  cols: {
    when: 'Kad',
    event: 'Notikums',
    details: 'Informācija',
    source: 'Avots',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Tīmeklis',
  emptyTitle: 'Audita ierakstu vēl nav',
  emptyText:
    'Kad sāksiet pieņemt zaļo kafiju, plānot grauzdēšanas un pārvaldīt partijas, katra izmaiņa parādīsies šeit.',
  types: {
    receive: 'Saņemta zaļā kafija',
    lotUpdate: 'Partija labota',
    lotWriteoff: 'Partija norakstīta',
    lotDelete: 'Partija dzēsta',
    beanUpsert: 'Pupiņas pievienotas',
    supplierUpsert: 'Piegādātājs pievienots',
    scheduleCreate: 'Grauzdēšana ieplānota',
    scheduleWeighedOut: 'Grauzdēšana nosvērta',
  },
} satisfies typeof enGB
