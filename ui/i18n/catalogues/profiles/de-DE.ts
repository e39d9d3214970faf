// The coffee profiles screen and its dialogs: German (Germany).
import type enGB from './en-GB'

export default {
  profiles: {
    empty:
      'Keine gespeicherten Profile. Schließen Sie eine Röstung ab und speichern Sie sie als Profil.',
    active: 'Aktiv',
    archived: 'Archiviert',
    pendingSync: 'Nicht synchronisiert',
    cols: {
      name: 'Profil',
      chargeTemp: 'Einfüllen',
      dropTemp: 'Auswurf',
      devTime: 'Entwicklung',
      firstCrack: 'Erster Crack',
      targetLoss: 'Zielverlust',
      created: 'Erstellt',
      status: 'Status',
    },
    detail: {
      greenWeight: 'Rohkaffeegewicht',
      agtronWhole: 'Agtron ganz',
      agtronGround: 'Agtron gemahlen',
      curveTitle: 'Zielkurve',
      noCurveTitle: 'Keine gespeicherte Kurve',
      noCurveBody:
        'Dieses Profil speichert nur Zielwerte, keine vollständige Röstkurve. Speichern Sie ein Profil aus einer abgeschlossenen Röstung, um ihre Kurve festzuhalten.',
    },
    saveAs: {
      title: 'Als Kaffeeprofil speichern',
      blurb:
        'Halten Sie die tatsächliche Kurve dieser Röstung als wiederverwendbares Profil fest. Künftige Röstungen dieses Kaffees können ihr folgen.',
      name: 'Profilname',
      description: 'Notizen (optional)',
      preview: 'Zu speichernde Kurve',
      chargeTemp: 'Einfülltemp.',
      dropTemp: 'Auswurftemp.',
      firstCrack: 'Erster Crack',
      devTime: 'Entwicklung',
      greenWeight: 'Rohkaffeegewicht',
      targetLoss: 'Zielverlust',
      save: 'Profil speichern',
      nameCoffee: 'Profil {coffee}',
      nameRoast: 'Profil aus Röstung {id}',
      nameNone: 'Gespeichertes Profil',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Profile suchen',
      statusAll: 'Alle Status',
      sortAll: 'Sortieren',
    },
    status: {
      active: 'Aktiv',
      archived: 'Archiviert',
    },
    sort: {
      newest: 'Neueste zuerst',
      name: 'Name A–Z',
    },
  },
} satisfies typeof enGB
