// The roasts screen and its dialogs: German (Germany).
import type enGB from './en-GB'

export default {
  roasts: {
    empty: 'Noch keine abgeschlossenen Röstungen. Starten Sie eine Röstung im Röstplan.',
    filters: {
      searchPlaceholder: 'Röstungen suchen…',
      coffeeAll: 'Alle Kaffees',
      operatorAll: 'Alle Bediener',
      machineAll: 'Alle Maschinen',
      profileAll: 'Alle Profile',
    },
    cols: {
      batch: 'Charge',
      date: 'Datum',
      coffee: 'Kaffee',
      profile: 'Profil',
      machine: 'Maschine',
      operator: 'Bediener',
      in: 'Ein',
      out: 'Aus',
      loss: 'Verlust',
      duration: 'Dauer',
      score: 'Bewertung',
    },
    detail: {
      noCurveTitle: 'Keine Röstkurve aufgezeichnet',
      noCurveBody:
        'Für diese Röstung gibt es keine Temperaturdaten. Kurven werden aufgezeichnet, wenn die Röstung mit einer verbundenen Maschine oder dem eingebauten Simulator läuft.',
      turningPoint: 'Wendepunkt',
      totalTime: 'Gesamtzeit',
      devRatio: 'Entwicklungsanteil',
      notes: 'Notizen',
      targetMissing: 'Das Ziel {name} ist nicht mehr auf diesem Computer.',
      targetLoading: 'Ziel {name} wird geladen…',
      compare: 'Vergleichen',
      compareTitle: 'Röstungen vergleichen',
      compareScopeAll: 'Alle Röstungen dieses Kaffees',
      compareScopeMachine: 'Letzte {count} auf dieser Maschine',
      compareScopeRecent: '{count} neueste',
      compareShowRecent: 'Nur neueste',
      compareShowAll: 'Alle zeigen ({count})',
      compareEmpty: 'Noch keine anderen Röstungen dieses Kaffees.',
      compareProfileTag: 'Referenzprofil',
      compareLimit:
        'Bis zu {max} Kurven bleiben im Diagramm lesbar. Wählen Sie eine ab, um zu tauschen.',
      untitled: 'Unbenannte Röstung',
    },
    events: 'Ereignisse',
    saveAsProfile: 'Als Profil speichern',
    addCupping: 'Cupping hinzufügen',
  },
  roast: {
    events: {
      charge: 'Einfüllen',
      dryEnd: 'Trocknungsende',
      firstCrackStart: 'Erster Crack',
      firstCrackEnd: 'Ende Erster Crack',
      secondCrackStart: 'Zweiter Crack',
      secondCrackEnd: 'Ende Zweiter Crack',
      drop: 'Auswurf',
      coolingEnd: 'Abkühlende',
    },
    live: {
      targetLegend: 'Ziel: {name}',
    },
  },
} satisfies typeof enGB
