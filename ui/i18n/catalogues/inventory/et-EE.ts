// The inventory texts: Estonian.
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Sünkroonimine…',
    refresh: 'Värskenda',
    receive: 'Võta rohekohvi vastu',
    retry: 'Proovi uuesti',
    syncFailed: 'Pilve sünkroonimine ebaõnnestus',
    offline: {
      title: 'Töötad võrguühenduseta',
      body: 'Ühenda Kalvetraga, et tuua sisse oma rohekohvi laoseis. Kotte saad ikka kohalikult vastu võtta; need sünkroonitakse, kui ühendad.',
    },
    filters: {
      search: 'Otsi kohvi, tarnijat, partiid…',
      country: 'Riik',
      process: 'Töötlus',
      supplier: 'Tarnija',
      location: 'Asukoht',
    },
    cols: {
      bean: 'Kohv',
      country: 'Riik',
      process: 'Töötlus',
      supplier: 'Tarnija',
      lot: 'Partii',
      location: 'Asukoht',
      onHand: 'Laos',
      status: 'Olek',
    },
    pendingSync: 'Ootab sünkroonimist',
    synced: 'Sünkroonitud',
    discard: 'Loobu',
    discardTooltip: 'Eemalda see partii. Võimalik ainult partiidel, mida pole veel sünkroonitud.',
    empty: 'Laos pole rohekohvi. Alustamiseks võta vastu kott.',
    discardConfirmTitle: 'Kas loobuda sellest partiist?',
    discardConfirmBody:
      'Seda partiid pole veel Kalvetraga sünkroonitud. Loobumine eemaldab kohaliku rea ja järjekorras oleva sünkroonimissündmuse. Ükski andmestik ei lahku sinu seadmest.',
    discardConfirmAction: 'Loobu partiist',
  },
  dialogs: {
    receiveGreens: {
      title: 'Võta rohekohvi vastu',
      offlineNote:
        'Oled võrguühenduseta. Salvestame selle kohalikult ja saadame Kalvetrasse, kui ühendus taastub.',
      bean: 'Kohv',
      untitledBean: 'Nimetu kohv',
      pendingSync: 'ootab sünkroonimist',
      weight: 'Kaal',
      received: 'Vastu võetud',
      location: 'Laoasukoht',
      locationPlaceholder: 'Vali laoasukoht',
      locationsManagedInCloud:
        'Laoasukohti hallatakse Kalvetra Cloudis. Lisa need sinna, et neid siin näha.',
      lotNumber: 'Partii number',
      lotNumberPlaceholder: 'Valikuline partii viide',
      notes: 'Märkmed',
      receive: 'Võta vastu',
    },
    inventoryLot: {
      lot: 'Partii',
      bean: 'Kohv',
      supplier: 'Tarnija',
      onHand: 'Laos',
      received: 'Vastu võetud',
      editDetails: 'Muuda andmeid',
      lotNumber: 'Partii number',
      location: 'Laoasukoht',
      locationPlaceholder: 'Vali asukoht',
      notes: 'Märkmed',
      save: 'Salvesta muudatused',
      actions: 'Toimingud',
      writeoff: 'Kanna kaal maha',
      delete: 'Kustuta partii',
      writeoffBlurb:
        'Arvesta maha osa selle partii kaalust riknemise, proovide või muu põhjuse tõttu, miks kott pole enam laos. Praegune saldo: {onHand} kg.',
      writeoffAmount: 'Kui palju maha kanda',
      writeoffExceeds: 'Sa ei saa maha kanda rohkem kui praegune saldo ({onHand} kg).',
      reason: 'Põhjus',
      reasonPlaceholder: 'Riknemine, proov, maha loksunud…',
      writeoffAction: 'Kanna maha',
      deleteConfirmTitle: 'Kas kustutada see partii?',
      deleteConfirmBody:
        'Partii eemaldatakse laost kohalikult ja kustutamissündmus saadetakse Kalvetrasse, kui ühendus taastub. Brovikas ei saa seda tagasi võtta.',
      deleteConfirmAction: 'Kustuta partii',
    },
  },
} satisfies typeof enGB
