// The texts of Preferences' audit log section: Estonian.
import type enGB from './en-GB'

export default {
  subtitle: 'Iga muudatus sinu röstikoja laos ja plaanis, nii Brovikast kui ka veebist.',
  notConnectedTitle: 'Ühenda, et auditilogi näha',
  notConnectedText: 'Auditilogi hoitakse Kalvetras. Ühenda see Brovika paigaldus, et ajalugu tuua.',
  filterPlaceholder: 'Kõik sündmuste liigid',
  refresh: 'Värskenda',
  cols: {
    when: 'Millal',
    event: 'Sündmus',
    details: 'Üksikasjad',
    source: 'Allikas',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Veeb',
  emptyTitle: 'Auditikirjeid veel pole',
  emptyText:
    'Kui hakkad rohelist kohvi vastu võtma, röste planeerima ja partiisid haldama, ilmub iga muudatus siia.',
  types: {
    receive: 'Roheline vastu võetud',
    lotUpdate: 'Partiid muudeti',
    lotWriteoff: 'Partii maha kantud',
    lotDelete: 'Partii kustutatud',
    beanUpsert: 'Uba lisatud',
    supplierUpsert: 'Tarnija lisatud',
    scheduleCreate: 'Röst planeeritud',
    scheduleWeighedOut: 'Röst välja kaalutud',
  },
} satisfies typeof enGB
