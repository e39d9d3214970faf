// The inventory texts: Lithuanian.
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Sinchronizuojama…',
    refresh: 'Atnaujinti',
    receive: 'Priimti žaliąją kavą',
    retry: 'Bandyti dar kartą',
    syncFailed: 'Debesies sinchronizavimas nepavyko',
    offline: {
      title: 'Dirbama neprisijungus',
      body: 'Prisijunkite prie Kalvetra, kad gautumėte žaliosios kavos atsargas. Maišus vis tiek galite priimti vietoje; jie bus sinchronizuoti prisijungus.',
    },
    filters: {
      search: 'Ieškoti kavos, tiekėjo, partijos…',
      country: 'Šalis',
      process: 'Apdorojimas',
      supplier: 'Tiekėjas',
      location: 'Vieta',
    },
    cols: {
      bean: 'Kava',
      country: 'Šalis',
      process: 'Apdorojimas',
      supplier: 'Tiekėjas',
      lot: 'Partija',
      location: 'Vieta',
      onHand: 'Sandėlyje',
      status: 'Būsena',
    },
    pendingSync: 'Laukia sinchronizavimo',
    synced: 'Sinchronizuota',
    discard: 'Atmesti',
    discardTooltip: 'Pašalinti šią partiją. Galima tik dar nesinchronizuotoms partijoms.',
    empty: 'Sandėlyje nėra žaliosios kavos. Pradėkite priimdami maišą.',
    discardConfirmTitle: 'Atmesti šią partiją?',
    discardConfirmBody:
      'Ši partija dar nesinchronizuota su Kalvetra. Atmetus pašalinama vietinė eilutė ir eilėje laukiantis sinchronizavimo įvykis. Jokie duomenys nepalieka jūsų įrenginio.',
    discardConfirmAction: 'Atmesti partiją',
  },
  dialogs: {
    receiveGreens: {
      title: 'Priimti žaliąją kavą',
      offlineNote:
        'Esate neprisijungę. Išsaugosime tai vietoje ir išsiųsime į Kalvetra, kai vėl prisijungsite.',
      bean: 'Kava',
      untitledBean: 'Kava be pavadinimo',
      pendingSync: 'laukia sinchronizavimo',
      weight: 'Svoris',
      received: 'Gauta',
      location: 'Sandėlio vieta',
      locationPlaceholder: 'Pasirinkite sandėlio vietą',
      locationsManagedInCloud:
        'Sandėlio vietos tvarkomos Kalvetra Cloud. Pridėkite jas ten, kad matytumėte čia.',
      lotNumber: 'Partijos numeris',
      lotNumberPlaceholder: 'Neprivaloma partijos nuoroda',
      notes: 'Pastabos',
      receive: 'Priimti',
    },
    inventoryLot: {
      lot: 'Partija',
      bean: 'Kava',
      supplier: 'Tiekėjas',
      onHand: 'Sandėlyje',
      received: 'Gauta',
      editDetails: 'Redaguoti duomenis',
      lotNumber: 'Partijos numeris',
      location: 'Sandėlio vieta',
      locationPlaceholder: 'Pasirinkite vietą',
      notes: 'Pastabos',
      save: 'Išsaugoti pakeitimus',
      actions: 'Veiksmai',
      writeoff: 'Nurašyti svorį',
      delete: 'Ištrinti partiją',
      writeoffBlurb:
        'Nurašykite dalį šios partijos svorio dėl gedimo, mėginių ar kitos priežasties, dėl kurios maišo nebėra atsargose. Dabartinis likutis: {onHand} kg.',
      writeoffAmount: 'Kiek nurašyti',
      writeoffExceeds: 'Negalite nurašyti daugiau nei dabartinis likutis ({onHand} kg).',
      reason: 'Priežastis',
      reasonPlaceholder: 'Gedimas, mėginys, išbarstyta…',
      writeoffAction: 'Nurašyti',
      deleteConfirmTitle: 'Ištrinti šią partiją?',
      deleteConfirmBody:
        'Partija bus pašalinta iš vietinių atsargų, o ištrynimo įvykis bus išsiųstas į Kalvetra, kai vėl prisijungsite. Brovika programoje to atšaukti negalima.',
      deleteConfirmAction: 'Ištrinti partiją',
    },
  },
} satisfies typeof enGB
