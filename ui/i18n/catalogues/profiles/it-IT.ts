// The coffee profiles screen and its dialogs: Italian.
import type enGB from './en-GB'

export default {
  profiles: {
    empty: 'Nessun profilo salvato. Completa una tostatura e salvala come profilo.',
    active: 'Attivo',
    archived: 'Archiviato',
    pendingSync: 'Da sincronizzare',
    cols: {
      name: 'Profilo',
      chargeTemp: 'Carico',
      dropTemp: 'Scarico',
      devTime: 'Sviluppo',
      firstCrack: 'Primo crack',
      targetLoss: 'Calo obiettivo',
      created: 'Creato',
      status: 'Stato',
    },
    detail: {
      greenWeight: 'Peso verde',
      agtronWhole: 'Agtron chicchi',
      agtronGround: 'Agtron macinato',
      curveTitle: 'Curva obiettivo',
      noCurveTitle: 'Nessuna curva salvata',
      noCurveBody:
        'Questo profilo memorizza solo i valori obiettivo, non una curva di tostatura completa. Salva un profilo da una tostatura completata per catturarne la curva.',
    },
    saveAs: {
      title: 'Salva come profilo caffè',
      blurb:
        'Cattura la curva reale di questa tostatura come profilo riutilizzabile. Le prossime tostature di questo caffè potranno seguirla.',
      name: 'Nome profilo',
      description: 'Note (facoltative)',
      preview: 'Curva da salvare',
      chargeTemp: 'Temp. carico',
      dropTemp: 'Temp. scarico',
      firstCrack: 'Primo crack',
      devTime: 'Sviluppo',
      greenWeight: 'Peso verde',
      targetLoss: 'Calo obiettivo',
      save: 'Salva profilo',
      nameCoffee: 'Profilo {coffee}',
      nameRoast: 'Profilo dalla tostatura {id}',
      nameNone: 'Profilo salvato',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Cerca profili',
      statusAll: 'Tutti gli stati',
      sortAll: 'Ordina',
    },
    status: {
      active: 'Attivo',
      archived: 'Archiviato',
    },
    sort: {
      newest: 'Più recenti prima',
      name: 'Nome A–Z',
    },
  },
} satisfies typeof enGB
