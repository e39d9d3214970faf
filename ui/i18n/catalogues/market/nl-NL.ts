// The marketplace texts: Dutch (Netherlands).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Verkopen',
    sellTooltip: 'Deze partij op de Kalvetra-marktplaats aanbieden.',
    connectPrompt:
      'Te koop aanbieden gebeurt op Kalvetra. Verbind Brovika met je Kalvetra-account om deze partij te publiceren.',
    offlinePrompt:
      'Je werkt offline. Maak opnieuw verbinding met Kalvetra om deze partij aan te bieden.',
    connect: 'Verbinden met Kalvetra',
    reconnect: 'Opnieuw verbinden',
    lot: 'Partij',
    onHand: 'op voorraad',
    lotNotSynced:
      'Deze partij is nog niet bij Kalvetra aangekomen. Ze moet eerst synchroniseren voordat je haar op de marktplaats kunt aanbieden. Houd het label voor synchronisatie in behandeling in de kop in de gaten — zodra het verdwijnt, kom je terug om haar aan te bieden.',
    success: 'Je partij staat nu op de Kalvetra-marktplaats. Kopers zien haar meteen.',
    weight: 'Gewicht',
    pricePerKg: 'Prijs per kg',
    exceeds: 'Je kunt maximaal {onHand} kg van deze partij aanbieden.',
    availableFrom: 'Beschikbaar vanaf',
    availableFromHint:
      'Leeg laten voor spot (nu beschikbaar). Kies een datum in de toekomst voor een drijvende of termijnaanbieding.',
    clearDate: 'Datum wissen',
    notes: 'Opmerkingen voor kopers',
    notesPlaceholder: 'Optioneel. Cuppingnotities, verpakking, verzendopties, enz.',
    submit: 'Te koop aanbieden',
  },
  inMarket: {
    title: 'Op de marktplaats',
    refresh: 'Vernieuwen',
    error: 'Je aanbiedingen konden niet worden geladen. Probeer het opnieuw.',
    offlineHint:
      'Maak opnieuw verbinding met Kalvetra om je actieve aanbiedingen op de marktplaats te zien.',
    cols: {
      bean: 'Koffie',
      available: 'Beschikbaar',
      price: 'Prijs',
      shipsFrom: 'Verzending vanaf',
      sold: 'Verkocht',
    },
    availableNow: 'Nu beschikbaar',
    withdraw: 'Intrekken',
    withdrawTooltip:
      'Haal deze aanbieding van de marktplaats. Het gewicht gaat terug naar je voorraad.',
  },
  buyGreen: {
    filters: {
      search: 'Zoek koffie, herkomst, producent…',
      allOrigins: 'Alle herkomsten',
      allProcesses: 'Alle verwerkingen',
      allShipFrom: 'Alle verzendlanden',
    },
    loading: 'Laden…',
    refresh: 'Vernieuwen',
    notPairedHint: 'Rondkijken is gratis. Koppel Brovika aan Kalvetra om een partij in te kopen.',
    error: 'Aanbiedingen konden niet worden geladen. Probeer het zo opnieuw.',
    cols: {
      coffee: 'Koffie',
      origin: 'Herkomst',
      process: 'Verwerking',
      sca: 'SCA',
      available: 'Beschikbaar',
      price: 'Prijs',
    },
    procureAction: 'Inkopen',
    empty:
      'Er zijn nu geen aanbiedingen die bij je filters passen. Kom later terug of verbreed de zoekopdracht in Kalvetra.',
    emptyNotPaired:
      'Verbind Brovika met een Kalvetra-account om live aanbiedingen op de marktplaats te zien.',
    procure: {
      connectPrompt:
        'Inkopen stuurt via Kalvetra een bestelling naar de verkoper. Verbind Brovika eerst met je Kalvetra-account.',
      offlinePrompt:
        'Je werkt offline. Maak opnieuw verbinding met Kalvetra om deze bestelling te plaatsen.',
      connect: 'Verbinden met Kalvetra',
      reconnect: 'Opnieuw verbinden',
      available: 'Beschikbaar',
      price: 'Prijs',
      success:
        'Bestelling verzonden naar Kalvetra. De verkoper bevestigt de verzendgegevens vanaf zijn kant.',
      amount: 'Hoeveel kopen',
      exceeds: 'Slechts {kg} kg beschikbaar in deze partij.',
      estimatedTotal: 'Geschat totaal',
      notes: 'Opmerkingen voor de verkoper',
      notesPlaceholder:
        'Optioneel. Alles wat de verkoper moet weten over levering, verpakking of monsters.',
      submit: 'Bestelling plaatsen',
    },
  },
} satisfies typeof enGB
