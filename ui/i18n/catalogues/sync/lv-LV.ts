// The cloud sync texts: Latvian.
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: 'Gaida: {n}',
    pending: 'Sinhronizāciju gaida ierakstu: {n}.',
    failedRetrying: 'Iepriekš neizdevās: {n}; tiks mēģināts vēlreiz.',
    lastError: 'Pēdējā kļūda',
    clickForDetails: 'Noklikšķiniet, lai skatītu sīkāk.',
  },
  syncDetails: {
    title: 'Gaidoša sinhronizācija',
    retryAll: 'Mēģināt visus vēlreiz',
    empty: 'Rinda ir tukša. Viss ir sinhronizēts.',
    cols: {
      event: 'Notikums',
      age: 'Vecums',
      tries: 'Mēģinājumi',
      lastError: 'Pēdējā kļūda',
      actions: 'Darbības',
    },
    showing: 'Rāda {from}–{to} no {total}',
    age: {
      seconds: 'pirms {n} s',
      minutes: 'pirms {n} min',
      hours: 'pirms {n} h',
      days: 'pirms {n} d.',
    },
    capped: 'Sasniegts limits',
    retry: 'Mēģināt vēlreiz',
    retryHint: 'Atiestatīt šī notikuma mēģinājumus un mēģināt vēlreiz.',
    discard: 'Atmest',
    discardHint: 'Izņemt šo notikumu no rindas, to nenosūtot.',
    discardConfirmTitle: 'Vai atmest šo notikumu?',
    discardConfirmBody:
      'Mākonis šīs izmaiņas nesaņems. Dati šajā ierīcē paliek nemainīti. Ja izmaiņas vajadzīgas arī Kalvetra, veiciet tās tur, savā Kalvetra kontā.',
    discardConfirmAction: 'Atmest notikumu',
    types: {
      receive: 'Zaļās kafijas saņemšana',
      beanUpsert: 'Pupiņu kataloga ieraksts',
      scheduleCreate: 'Plānot grauzdēšanu',
      scheduleWeighedOut: 'Atzīmēt kā nosvērtu',
      coffeeProfileUpsert: 'Saglabāt profilu',
      cuppingUpsert: 'Saglabāt degustāciju',
    },
  },
  reconcile: {
    title: 'Laipni lūdzam Kalvetra',
    intro: 'Brovika šajā ierīcē glabā lokālus datus. Ko vēlaties ar tiem darīt?',
    sync: {
      title: 'Sinhronizēt esošos datus',
      body: 'Nosūtīt lokālās izmaiņas uz Kalvetra un lejupielādēt mākoņa katalogu. Ieteicams, ja esat lietojis Brovika bezsaistē.',
    },
    overwrite: {
      title: 'Pilnībā pārrakstīt no Kalvetra',
      body: 'Aizstājiet šīs ierīces zaļo kafiju un grauzdēšanas grafiku ar svaigu kopiju no Kalvetra; grauzdējumi, kafijas profili un degustācijas paliek. Izmantojiet, ja Kalvetra ir uzticamais avots un lokālie dati ir novecojuši.',
      warning:
        'To nevar atsaukt. Šīs ierīces zaļā kafija (pupiņas, piegādātāji, atrašanās vietas, partijas un saņemšanas) un grauzdēšanas grafiks tiks dzēsti kopā ar to rindā esošajiem notikumiem. Grauzdējumi, kafijas profili un degustācijas saglabājas, un to rindā esošie notikumi joprojām tiek nosūtīti.',
      confirmBody:
        'Mēs dzēsīsim šajā ierīcē saglabātos zaļās kafijas datus un grauzdēšanas grafiku un aizstāsim tos ar Kalvetra versiju.',
      confirm: 'Pārrakstīt lokālos datus',
    },
    running: 'Notiek apstrāde…',
    complete: {
      generic: 'Gatavs.',
      allPushed: 'Visi lokālie notikumi ({pushed}) nosūtīti uz Kalvetra.',
      somePushed:
        'Nosūtīti notikumi: {pushed}, neizdevās: {failed}. Neizdevušies notikumi paliek rindā, un tos automātiski mēģinās vēlreiz.',
      overwriteDone: 'Lokālie dati notīrīti. Brovika tagad ir saskaņā ar Kalvetra.',
    },
    continue: 'Turpināt',
  },
  finder: {
    title: 'Kā atrast savienojuma virkni',
    intro:
      'Brovika savienojas ar jūsu Kalvetra kontu, izmantojot savienojuma virkni. To iegūt var minūtes laikā:',
    step1Title: 'Piesakieties Kalvetra',
    step1Body: 'Pārlūkā atveriet savu Kalvetra kontu adresē, ko izmanto jūsu grauzdētava.',
    step2Title: 'Atveriet Darbības, tad Iestatīšana',
    step2Body:
      'Galvenajā izvēlnē izvēlieties Darbības, tad Iestatīšana, un atrodiet Brovika karti.',
    step3Title: 'Izveidojiet savienojuma virkni',
    step3Body: 'Izvēlieties Ģenerēt un piešķiriet šim grauzdētājam nosaukumu, ko vēlāk atpazīsiet.',
    step4Title: 'Nokopējiet un ielīmējiet šeit',
    step4Body:
      'Nokopējiet visu virkni no kalvetra:// līdz beigām un ielīmējiet to šī ekrāna laukā.',
    gotIt: 'Skaidrs',
  },
  authCarousel: {
    label: 'Ko sniedz Kalvetra',
    slide: 'Slaids {n}',
  },
  syncErrors: {
    title: 'Mākoņa sinhronizācija neizdevās',
    network:
      'Neizdevās sazināties ar Kalvetra. Pārbaudiet interneta savienojumu; Brovika mēģinās vēlreiz nākamajā sinhronizācijā.',
    token:
      'Kalvetra vairs nepieņem šo savienojumu. Izveidojiet savienojumu vēlreiz ar jaunu savienojuma virkni.',
    server:
      'Kalvetra atbildēja ar kļūdu (HTTP {status}). Brovika mēģinās vēlreiz nākamajā sinhronizācijā.',
    unreadable: 'Kalvetra nosūtīja atbildi, ko Brovika nevar nolasīt.',
    reported:
      'Kalvetra ziņoja, ka pieprasījums neizdevās. Brovika mēģinās vēlreiz nākamajā sinhronizācijā.',
    redirect:
      'Kalvetra pāradresēja pieprasījumu uz citu adresi. Brovika neseko pāradresācijām; pārbaudiet savienojuma virknes resursdatoru.',
    notConnected: 'Brovika nav savienota ar Kalvetra.',
    storeRefused: 'Kalvetra datus neizdevās saglabāt šajā datorā.',
  },
  tenantRecords: {
    skipped:
      'Nenolasīti un netiek rādīti Kalvetra ieraksti: {n}. | Nenolasīts un netiek rādīts Kalvetra ieraksts: {n}. | Nenolasīti un netiek rādīti Kalvetra ieraksti: {n}.',
  },
} satisfies typeof enGB
