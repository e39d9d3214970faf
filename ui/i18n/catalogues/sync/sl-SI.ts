// The cloud sync texts: Slovenian.
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: 'Čaka: {n}',
    pending: 'Na sinhronizacijo čaka elementov: {n}.',
    failedRetrying: 'Prej ni uspelo: {n}; poskusili bomo znova.',
    lastError: 'Zadnja napaka',
    clickForDetails: 'Kliknite za podrobnosti.',
  },
  syncDetails: {
    title: 'Čakajoča sinhronizacija',
    retryAll: 'Poskusi vse znova',
    empty: 'Čakalna vrsta je prazna. Vse je sinhronizirano.',
    cols: {
      event: 'Dogodek',
      age: 'Starost',
      tries: 'Poskusi',
      lastError: 'Zadnja napaka',
      actions: 'Dejanja',
    },
    showing: 'Prikazano {from}–{to} od {total}',
    age: {
      seconds: 'pred {n} s',
      minutes: 'pred {n} min',
      hours: 'pred {n} h',
      days: 'pred {n} d',
    },
    capped: 'Doseženo omejilo',
    retry: 'Poskusi znova',
    retryHint: 'Ponastavi poskuse tega dogodka in poskusi znova.',
    discard: 'Zavrzi',
    discardHint: 'Odstrani ta dogodek iz čakalne vrste, ne da bi ga poslal.',
    discardConfirmTitle: 'Želite zavreči ta dogodek?',
    discardConfirmBody:
      'Oblak te spremembe ne bo prejel. Podatki v tej napravi ostanejo taki, kot so. Če spremembo potrebuje tudi Kalvetra, jo naredite tam, v svojem računu Kalvetra.',
    discardConfirmAction: 'Zavrzi dogodek',
    types: {
      receive: 'Prevzem zelene kave',
      beanUpsert: 'Vnos v katalogu zrn',
      scheduleCreate: 'Načrtuj praženje',
      scheduleWeighedOut: 'Označi kot stehtano',
      coffeeProfileUpsert: 'Shrani profil',
      cuppingUpsert: 'Shrani cupping',
    },
  },
  reconcile: {
    title: 'Dobrodošli v Kalvetri',
    intro: 'Brovika ima v tej napravi lokalne podatke. Kaj želite storiti z njimi?',
    sync: {
      title: 'Sinhroniziraj obstoječe podatke',
      body: 'Pošlji lokalne spremembe v Kalvetro in prenesi katalog iz oblaka. Priporočeno, če ste Broviko uporabljali brez povezave.',
    },
    overwrite: {
      title: 'V celoti prepiši iz Kalvetre',
      body: 'Zamenjajte zeleno kavo in urnik praženja v tej napravi s svežo kopijo iz Kalvetre; praženja, profili kave in degustacije ostanejo. Uporabite, ko je Kalvetra vir resnice in so lokalni podatki zastareli.',
      warning:
        'Tega ni mogoče razveljaviti. Zelena kava v tej napravi (zrna, dobavitelji, lokacije, serije in prevzemi) in urnik praženja bodo izbrisani skupaj z njihovimi dogodki v čakalni vrsti. Praženja, profili kave in degustacije ostanejo, njihovi dogodki v čakalni vrsti pa se še vedno pošiljajo.',
      confirmBody:
        'Izbrisali bomo podatke o zeleni kavi in urnik praženja, shranjene v tej napravi, in jih nadomestili z različico iz Kalvetre.',
      confirm: 'Prepiši lokalne podatke',
    },
    running: 'Delamo na tem…',
    complete: {
      generic: 'Končano.',
      allPushed: 'Vsi lokalni dogodki ({pushed}) so bili poslani v Kalvetro.',
      somePushed:
        'Poslanih dogodkov: {pushed}, neuspešnih: {failed}. Neuspešni dogodki ostanejo v čakalni vrsti in bodo samodejno poskušeni znova.',
      overwriteDone: 'Lokalni podatki počiščeni. Brovika je zdaj usklajena s Kalvetro.',
    },
    continue: 'Nadaljuj',
  },
  finder: {
    title: 'Kje najdete povezovalni niz',
    intro: 'Brovika se z vašim računom Kalvetra poveže s povezovalnim nizom. Dobite ga v minuti:',
    step1Title: 'Prijavite se v Kalvetro',
    step1Body:
      'V brskalniku odprite svoj račun Kalvetra na naslovu, ki ga uporablja vaša pražarna.',
    step2Title: 'Odprite Delovanje, nato Nastavitev',
    step2Body: 'V glavnem meniju izberite Delovanje, nato Nastavitev, in poiščite kartico Brovika.',
    step3Title: 'Ustvarite povezovalni niz',
    step3Body: 'Izberite Ustvari in temu pražilniku dajte ime, ki ga boste pozneje prepoznali.',
    step4Title: 'Kopirajte in prilepite sem',
    step4Body:
      'Kopirajte celoten niz, od kalvetra:// do konca, in ga prilepite v polje na tem zaslonu.',
    gotIt: 'Razumem',
  },
  authCarousel: {
    label: 'Kaj doda Kalvetra',
    slide: 'Diapozitiv {n}',
  },
  syncErrors: {
    title: 'Sinhronizacija z oblakom ni uspela',
    network:
      'Kalvetra ni dosegljiva. Preverite internetno povezavo; Brovika bo znova poskusila ob naslednji sinhronizaciji.',
    token: 'Kalvetra te povezave ne sprejema več. Znova se povežite z novim nizom za povezavo.',
    server:
      'Kalvetra je odgovorila z napako (HTTP {status}). Brovika bo znova poskusila ob naslednji sinhronizaciji.',
    unreadable: 'Kalvetra je poslala odgovor, ki ga Brovika ne more prebrati.',
    reported:
      'Kalvetra je sporočila, da zahteva ni uspela. Brovika bo znova poskusila ob naslednji sinhronizaciji.',
    redirect:
      'Kalvetra je zahtevo preusmerila na drug naslov. Brovika ne sledi preusmeritvam; preverite gostitelja v nizu za povezavo.',
    notConnected: 'Brovika ni povezana s Kalvetra.',
    storeRefused: 'Podatkov iz Kalvetra ni bilo mogoče shraniti v ta računalnik.',
  },
  tenantRecords: {
    skipped:
      '{n} zapis iz Kalvetra ni bil prebran in ni prikazan. | {n} zapisa iz Kalvetra nista bila prebrana in nista prikazana. | {n} zapisi iz Kalvetra niso bili prebrani in niso prikazani. | {n} zapisov iz Kalvetra ni bilo prebranih in niso prikazani.',
  },
} satisfies typeof enGB
