// The cloud sync texts: Estonian.
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: '{n} ootel',
    pending: '{n} kirje(t) ootab sünkroonimist.',
    failedRetrying: '{n} ebaõnnestus varem; proovitakse uuesti.',
    lastError: 'Viimane viga',
    clickForDetails: 'Klõpsa üksikasjade nägemiseks.',
  },
  syncDetails: {
    title: 'Ootel sünkroonimine',
    retryAll: 'Proovi kõiki uuesti',
    empty: 'Järjekord on tühi. Kõik on sünkroonitud.',
    cols: {
      event: 'Sündmus',
      age: 'Vanus',
      tries: 'Katsed',
      lastError: 'Viimane viga',
      actions: 'Toimingud',
    },
    showing: '{from}–{to} / {total}',
    age: {
      seconds: '{n} s tagasi',
      minutes: '{n} min tagasi',
      hours: '{n} h tagasi',
      days: '{n} p tagasi',
    },
    capped: 'Piir täis',
    retry: 'Proovi uuesti',
    retryHint: 'Nulli selle sündmuse katsed ja proovi uuesti.',
    discard: 'Loobu',
    discardHint: 'Eemalda see sündmus järjekorrast seda saatmata.',
    discardConfirmTitle: 'Kas loobuda sellest sündmusest?',
    discardConfirmBody:
      'Pilv seda muudatust ei saa. Selle seadme andmed jäävad nagu on. Kui muudatust on vaja ka Kalvetras, tehke see seal, oma Kalvetra kontol.',
    discardConfirmAction: 'Loobu sündmusest',
    types: {
      receive: 'Rohelise kohvi vastuvõtt',
      beanUpsert: 'Ubade kataloogi kirje',
      scheduleCreate: 'Planeeri röstimine',
      scheduleWeighedOut: 'Märgi kaalutuks',
      coffeeProfileUpsert: 'Salvesta profiil',
      cuppingUpsert: 'Salvesta kuppimine',
    },
  },
  reconcile: {
    title: 'Tere tulemast Kalvetrasse',
    intro: 'Brovikal on selles seadmes kohalikke andmeid. Mida soovid nendega teha?',
    sync: {
      title: 'Sünkrooni olemasolevad andmed',
      body: 'Saada kohalikud muudatused Kalvetrasse ja too pilve kataloog alla. Soovitatav, kui oled Brovikat võrguta kasutanud.',
    },
    overwrite: {
      title: 'Kirjuta üle Kalvetrast',
      body: 'Asenda selle seadme toorkohv ja röstimise ajakava värske koopiaga Kalvetrast; röstimised, kohviprofiilid ja degusteerimised jäävad. Kasuta seda, kui Kalvetra on õige allikas ja kohalikud andmed on aegunud.',
      warning:
        'Seda ei saa tagasi võtta. Selle seadme toorkohv (oad, tarnijad, asukohad, partiid ja vastuvõtud) ning röstimise ajakava kustutatakse koos nende järjekorras sündmustega. Röstimised, kohviprofiilid ja degusteerimised jäävad alles ning nende järjekorras sündmused saadetakse ikka.',
      confirmBody:
        'Kustutame selles seadmes salvestatud toorkohvi andmed ja röstimise ajakava ning asendame need Kalvetra versiooniga.',
      confirm: 'Kirjuta kohalikud andmed üle',
    },
    running: 'Töötan selle kallal…',
    complete: {
      generic: 'Valmis.',
      allPushed: 'Kõik {pushed} kohalikku sündmust saadeti Kalvetrasse.',
      somePushed:
        '{pushed} sündmust saadetud, {failed} ebaõnnestus. Ebaõnnestunud sündmused jäävad järjekorda ja neid proovitakse automaatselt uuesti.',
      overwriteDone: 'Kohalikud andmed kustutatud. Brovika on nüüd Kalvetraga kooskõlas.',
    },
    continue: 'Jätka',
  },
  finder: {
    title: 'Leia oma ühendusstring',
    intro: 'Brovika ühendub sinu Kalvetra kontoga ühendusstringi abil. Selle saamine võtab minuti:',
    step1Title: 'Logi Kalvetrasse sisse',
    step1Body: 'Ava oma Kalvetra konto brauseris aadressil, mida sinu röstikoda kasutab.',
    step2Title: 'Ava Tegevused, siis Seadistus',
    step2Body: 'Vali peamenüüst Tegevused, siis Seadistus, ja leia Brovika kaart.',
    step3Title: 'Loo ühendusstring',
    step3Body: 'Vali Loo ja anna sellele röstijale nimi, mille hiljem ära tunned.',
    step4Title: 'Kopeeri ja kleebi siia',
    step4Body:
      'Kopeeri kogu string, alates kalvetra:// kuni lõpuni, ja kleebi see selle kuva välja.',
    gotIt: 'Selge',
  },
  authCarousel: {
    label: 'Mida Kalvetra lisab',
    slide: 'Slaid {n}',
  },
  syncErrors: {
    title: 'Pilve sünkroonimine ebaõnnestus',
    network:
      'Kalvetraga ei saadud ühendust. Kontrollige internetiühendust; Brovika proovib järgmisel sünkroonimisel uuesti.',
    token: 'Kalvetra ei aktsepteeri enam seda ühendust. Looge ühendus uuesti uue ühendusstringiga.',
    server:
      'Kalvetra vastas veaga (HTTP {status}). Brovika proovib järgmisel sünkroonimisel uuesti.',
    unreadable: 'Kalvetra saatis vastuse, mida Brovika ei suuda lugeda.',
    reported:
      'Kalvetra teatas, et päring ebaõnnestus. Brovika proovib järgmisel sünkroonimisel uuesti.',
    redirect:
      'Kalvetra suunas päringu teisele aadressile. Brovika ei järgi ümbersuunamisi; kontrollige ühendusstringi hosti.',
    notConnected: 'Brovika ei ole Kalvetraga ühendatud.',
    storeRefused: 'Kalvetra andmeid ei õnnestunud selles arvutis salvestada.',
  },
  tenantRecords: {
    skipped:
      '{n} Kalvetra kirjet ei õnnestunud lugeda ja seda ei kuvata. | {n} Kalvetra kirjet ei õnnestunud lugeda ja neid ei kuvata.',
  },
} satisfies typeof enGB
