// The cloud sync texts: Lithuanian.
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: 'Laukia: {n}',
    pending: 'Sinchronizavimo laukia įrašų: {n}.',
    failedRetrying: 'Anksčiau nepavyko: {n}; bus bandoma dar kartą.',
    lastError: 'Paskutinė klaida',
    clickForDetails: 'Spustelėkite, kad pamatytumėte išsamiau.',
  },
  syncDetails: {
    title: 'Laukiantis sinchronizavimas',
    retryAll: 'Bandyti visus dar kartą',
    empty: 'Eilė tuščia. Viskas sinchronizuota.',
    cols: {
      event: 'Įvykis',
      age: 'Amžius',
      tries: 'Bandymai',
      lastError: 'Paskutinė klaida',
      actions: 'Veiksmai',
    },
    showing: 'Rodoma {from}–{to} iš {total}',
    age: {
      seconds: 'prieš {n} s',
      minutes: 'prieš {n} min.',
      hours: 'prieš {n} val.',
      days: 'prieš {n} d.',
    },
    capped: 'Pasiekta riba',
    retry: 'Bandyti dar kartą',
    retryHint: 'Atstatyti šio įvykio bandymus ir bandyti dar kartą.',
    discard: 'Atmesti',
    discardHint: 'Pašalinti šį įvykį iš eilės jo neišsiuntus.',
    discardConfirmTitle: 'Atmesti šį įvykį?',
    discardConfirmBody:
      'Debesis šio pakeitimo negaus. Šio įrenginio duomenys lieka tokie, kokie yra. Jei pakeitimo reikia ir Kalvetra, atlikite jį ten, savo Kalvetra paskyroje.',
    discardConfirmAction: 'Atmesti įvykį',
    types: {
      receive: 'Žalios kavos priėmimas',
      beanUpsert: 'Pupelių katalogo įrašas',
      scheduleCreate: 'Suplanuoti skrudinimą',
      scheduleWeighedOut: 'Pažymėti kaip pasvertą',
      coffeeProfileUpsert: 'Įrašyti profilį',
      cuppingUpsert: 'Įrašyti degustaciją',
    },
  },
  reconcile: {
    title: 'Sveiki atvykę į Kalvetra',
    intro: 'Šiame įrenginyje Brovika turi vietinių duomenų. Ką norite su jais daryti?',
    sync: {
      title: 'Sinchronizuoti esamus duomenis',
      body: 'Išsiųsti vietinius pakeitimus į Kalvetra ir parsisiųsti debesies katalogą. Rekomenduojama, jei Brovika naudojotės neprisijungę.',
    },
    overwrite: {
      title: 'Visiškai perrašyti iš Kalvetra',
      body: 'Pakeiskite šio įrenginio žalią kavą ir skrudinimo grafiką nauja kopija iš Kalvetra; skrudinimai, kavos profiliai ir degustacijos lieka. Naudokite, kai Kalvetra yra patikimas šaltinis, o vietiniai duomenys pasenę.',
      warning:
        'To nebus galima atšaukti. Šio įrenginio žalia kava (pupelės, tiekėjai, vietos, partijos ir priėmimai) ir skrudinimo grafikas bus ištrinti kartu su eilėje laukiančiais jų įvykiais. Skrudinimai, kavos profiliai ir degustacijos išlieka, o jų eilėje laukiantys įvykiai vis tiek bus išsiųsti.',
      confirmBody:
        'Ištrinsime šiame įrenginyje išsaugotus žalios kavos duomenis ir skrudinimo grafiką ir pakeisime juos Kalvetra versija.',
      confirm: 'Perrašyti vietinius duomenis',
    },
    running: 'Vykdoma…',
    complete: {
      generic: 'Atlikta.',
      allPushed: 'Visi vietiniai įvykiai ({pushed}) išsiųsti į Kalvetra.',
      somePushed:
        'Išsiųsta įvykių: {pushed}, nepavyko: {failed}. Nepavykę įvykiai lieka eilėje ir bus automatiškai bandomi dar kartą.',
      overwriteDone: 'Vietiniai duomenys išvalyti. Brovika dabar sutampa su Kalvetra.',
    },
    continue: 'Tęsti',
  },
  finder: {
    title: 'Kaip rasti prisijungimo eilutę',
    intro:
      'Brovika prisijungia prie jūsų Kalvetra paskyros prisijungimo eilute. Ją gausite per minutę:',
    step1Title: 'Prisijunkite prie Kalvetra',
    step1Body:
      'Naršyklėje atidarykite savo Kalvetra paskyrą adresu, kurį naudoja jūsų skrudinimo įmonė.',
    step2Title: 'Atidarykite Operacijos, tada Sąranka',
    step2Body:
      'Pagrindiniame meniu pasirinkite Operacijos, tada Sąranka, ir raskite Brovika kortelę.',
    step3Title: 'Sukurkite prisijungimo eilutę',
    step3Body:
      'Pasirinkite Kurti ir suteikite šiam skrudintuvui pavadinimą, kurį vėliau atpažinsite.',
    step4Title: 'Nukopijuokite ir įklijuokite čia',
    step4Body:
      'Nukopijuokite visą eilutę nuo kalvetra:// iki galo ir įklijuokite ją į šio ekrano lauką.',
    gotIt: 'Supratau',
  },
  authCarousel: {
    label: 'Ką suteikia Kalvetra',
    slide: 'Skaidrė {n}',
  },
  syncErrors: {
    title: 'Debesies sinchronizavimas nepavyko',
    network:
      'Nepavyko pasiekti Kalvetra. Patikrinkite interneto ryšį; Brovika bandys dar kartą kito sinchronizavimo metu.',
    token: 'Kalvetra nebepriima šio ryšio. Prisijunkite iš naujo su nauja ryšio eilute.',
    server:
      'Kalvetra atsakė klaida (HTTP {status}). Brovika bandys dar kartą kito sinchronizavimo metu.',
    unreadable: 'Kalvetra atsiuntė atsakymą, kurio Brovika negali perskaityti.',
    reported:
      'Kalvetra pranešė, kad užklausa nepavyko. Brovika bandys dar kartą kito sinchronizavimo metu.',
    redirect:
      'Kalvetra nukreipė užklausą kitu adresu. Brovika nesilaiko nukreipimų; patikrinkite ryšio eilutės serverį.',
    notConnected: 'Brovika neprisijungusi prie Kalvetra.',
    storeRefused: 'Kalvetra duomenų nepavyko išsaugoti šiame kompiuteryje.',
  },
  tenantRecords: {
    skipped:
      'Neperskaitytas ir nerodomas Kalvetra įrašas: {n}. | Neperskaityti ir nerodomi Kalvetra įrašai: {n}. | Neperskaityti ir nerodomi Kalvetra įrašai: {n}.',
  },
} satisfies typeof enGB
