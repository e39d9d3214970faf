// The cloud sync texts: Slovak.
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: 'Čaká: {n}',
    pending: 'Na synchronizáciu čaká položiek: {n}.',
    failedRetrying: 'Predtým zlyhalo: {n}; skúsi sa znova.',
    lastError: 'Posledná chyba',
    clickForDetails: 'Kliknutím zobrazíte podrobnosti.',
  },
  syncDetails: {
    title: 'Čakajúca synchronizácia',
    retryAll: 'Skúsiť všetko znova',
    empty: 'Front je prázdny. Všetko je synchronizované.',
    cols: {
      event: 'Udalosť',
      age: 'Vek',
      tries: 'Pokusy',
      lastError: 'Posledná chyba',
      actions: 'Akcie',
    },
    showing: 'Zobrazuje sa {from}–{to} z {total}',
    age: {
      seconds: 'pred {n} s',
      minutes: 'pred {n} min',
      hours: 'pred {n} h',
      days: 'pred {n} d',
    },
    capped: 'Dosiahnutý limit',
    retry: 'Skúsiť znova',
    retryHint: 'Vynulovať pokusy tejto udalosti a skúsiť znova.',
    discard: 'Zahodiť',
    discardHint: 'Odstrániť túto udalosť z frontu bez odoslania.',
    discardConfirmTitle: 'Zahodiť túto udalosť?',
    discardConfirmBody:
      'Cloud túto zmenu nedostane. Údaje v tomto zariadení zostávajú tak, ako sú. Ak zmenu potrebuje aj Kalvetra, urobte ju priamo tam, vo svojom účte Kalvetra.',
    discardConfirmAction: 'Zahodiť udalosť',
    types: {
      receive: 'Príjem zelenej kávy',
      beanUpsert: 'Položka katalógu zŕn',
      scheduleCreate: 'Naplánovať praženie',
      scheduleWeighedOut: 'Označiť ako navážené',
      coffeeProfileUpsert: 'Uložiť profil',
      cuppingUpsert: 'Uložiť cupping',
    },
  },
  reconcile: {
    title: 'Vitajte v Kalvetra',
    intro: 'Brovika má na tomto zariadení lokálne údaje. Čo s nimi chcete urobiť?',
    sync: {
      title: 'Synchronizovať existujúce údaje',
      body: 'Odoslať lokálne zmeny do Kalvetra a stiahnuť katalóg z cloudu. Odporúča sa, ak ste Broviku používali offline.',
    },
    overwrite: {
      title: 'Úplne prepísať z Kalvetra',
      body: 'Nahraďte zelenú kávu a plán praženia v tomto zariadení čerstvou kópiou z Kalvetra; praženia, profily kávy a degustácie zostávajú. Použite to, keď je Kalvetra zdrojom pravdy a lokálne údaje sú zastarané.',
      warning:
        'Toto sa nedá vrátiť späť. Zelená káva v tomto zariadení (zrná, dodávatelia, umiestnenia, šarže a príjmy) a plán praženia sa odstránia spolu s ich udalosťami vo fronte. Praženia, profily kávy a degustácie zostávajú a ich udalosti vo fronte sa naďalej odosielajú.',
      confirmBody:
        'Odstránime údaje o zelenej káve a plán praženia uložené v tomto zariadení a nahradíme ich verziou z Kalvetra.',
      confirm: 'Prepísať lokálne údaje',
    },
    running: 'Pracuje sa na tom…',
    complete: {
      generic: 'Hotovo.',
      allPushed: 'Všetky lokálne udalosti ({pushed}) boli odoslané do Kalvetra.',
      somePushed:
        'Odoslané udalosti: {pushed}, zlyhalo: {failed}. Zlyhané udalosti zostávajú vo fronte a automaticky sa skúsia znova.',
      overwriteDone: 'Lokálne údaje vymazané. Brovika je teraz v súlade s Kalvetra.',
    },
    continue: 'Pokračovať',
  },
  finder: {
    title: 'Ako nájsť pripájací reťazec',
    intro: 'Brovika sa k vášmu účtu Kalvetra pripája pripájacím reťazcom. Získate ho za minútu:',
    step1Title: 'Prihláste sa do Kalvetra',
    step1Body: 'Otvorte svoj účet Kalvetra v prehliadači na adrese, ktorú používa vaša pražiareň.',
    step2Title: 'Otvorte Prevádzka, potom Nastavenie',
    step2Body: 'V hlavnej ponuke vyberte Prevádzka, potom Nastavenie, a nájdite kartu Brovika.',
    step3Title: 'Vygenerujte pripájací reťazec',
    step3Body: 'Vyberte Vygenerovať a dajte tomuto pražiču názov, ktorý neskôr spoznáte.',
    step4Title: 'Skopírujte ho a vložte sem',
    step4Body:
      'Skopírujte celý reťazec od kalvetra:// až po koniec a vložte ho do poľa na tejto obrazovke.',
    gotIt: 'Rozumiem',
  },
  authCarousel: {
    label: 'Čo pridáva Kalvetra',
    slide: 'Snímka {n}',
  },
  syncErrors: {
    title: 'Synchronizácia s cloudom zlyhala',
    network:
      'Kalvetra je nedostupná. Skontrolujte internetové pripojenie; Brovika to skúsi znova pri ďalšej synchronizácii.',
    token: 'Kalvetra už toto pripojenie neprijíma. Pripojte sa znova s novým reťazcom pripojenia.',
    server:
      'Kalvetra odpovedala chybou (HTTP {status}). Brovika to skúsi znova pri ďalšej synchronizácii.',
    unreadable: 'Kalvetra poslala odpoveď, ktorú Brovika nevie prečítať.',
    reported:
      'Kalvetra oznámila, že požiadavka zlyhala. Brovika to skúsi znova pri ďalšej synchronizácii.',
    redirect:
      'Kalvetra presmerovala požiadavku na inú adresu. Brovika presmerovania nenasleduje; skontrolujte hostiteľa v reťazci pripojenia.',
    notConnected: 'Brovika nie je pripojená ku Kalvetra.',
    storeRefused: 'Údaje z Kalvetra sa nepodarilo uložiť v tomto počítači.',
  },
  tenantRecords: {
    skipped:
      '{n} záznam z Kalvetra sa nepodarilo prečítať a nezobrazuje sa. | {n} záznamy z Kalvetra sa nepodarilo prečítať a nezobrazujú sa. | {n} záznamov z Kalvetra sa nepodarilo prečítať a nezobrazujú sa.',
  },
} satisfies typeof enGB
