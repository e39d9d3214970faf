// The backup texts of Preferences' data section: Estonian.
import type enGB from './en-GB'

export default {
  subtitle:
    'Brovika andmebaasi kohalikud hetktõmmised. Kalvetra pilv on tõe allikas; need kaitsevad veel sünkroonimata tööd ja aitavad võrguühenduseta kiiresti taastuda.',
  scheduleLabel: 'Automaatsed varukoopiad',
  scheduleHint:
    'Tee hetktõmmis iga päeva või nädala esimesel käivitamisel. Vanemad automaatsed tõmmised roteeritakse välja.',
  scheduleOff: 'Väljas',
  scheduleDaily: 'Iga päev',
  scheduleWeekly: 'Iga nädal',
  backupNow: 'Varunda kohe',
  backupNowHint: 'Loo hetktõmmis kohe.',
  revealFolder: 'Näita kausta',
  revealFailed: 'Kausta {folder} ei saanud näidata: {reason}',
  listTitle: 'Varukoopiad',
  emptyTitle: 'Varukoopiaid veel pole',
  emptyHint: 'Hetktõmmised ilmuvad siia, kui esimene on tehtud.',
  cols: {
    when: 'Millal',
    type: 'Tüüp',
    by: 'Kes',
    size: 'Suurus',
    osUser: 'Seadme kasutaja',
    backup: 'Varukoopia fail',
  },
  reasonManual: 'Käsitsi',
  reasonDaily: 'Igapäevane',
  reasonWeekly: 'Iganädalane',
  reasonPreReset: 'Enne lähtestamist',
  reasonPreRestore: 'Enne taastamist',
  restore: 'Taasta',
  resetLogTitle: 'Lähtestamiste ajalugu',
  dangerTitle: 'Ohutsoon',
  resetLabel: 'Tehaseseadete taastamine',
  resetHint:
    'Kustuta kõik kohalikud andmed ja loo tühi andmebaas. Enne kustutamist tehakse automaatselt varukoopia.',
  resetButton: 'Lähtesta andmebaas',
  restoreTitle: 'Taastada see varukoopia?',
  restoreSuccess:
    'Varukoopia taastatud: andmebaas on sellises seisus nagu {when}. Taastamise-eelne seis varundati enne.',
  restoreBody:
    'Praegune andmebaas asendatakse valitud hetktõmmisega. Esmalt tehakse praegusest olekust turvakoopia, nii et saate selle tagasi võtta.',
  resetTitle: 'Lähtestada andmebaas?',
  resetWarn:
    'See kustutab kõik kohalikud röstimised, graafikud, profiilid, kuppingud ja laokirjed.',
  resetExplain:
    'Enne kustutamist tehakse automaatselt täielik varukoopia ja kustutamine logitakse teie nime ja kellaajaga.',
  resetUnsynced: '{count} muudatus(t) pole veel pilvega sünkroonitud ja lähevad kaduma.',
  resetForce: 'Kustuta ikkagi, ka sünkroonimata muudatused',
  resetType: 'Kinnitamiseks tippige {word}',
  resetSuccess: 'Valmis. {count} tabel(it) tühjendatud ja tühjana uuesti loodud.',
  resetSecretsFailed:
    'Kohalikud andmed kustutati, kuid nende salvestatud saladusi (pilve luba, seadmete paroolid) ei saanud eemaldada: {cause}',
  resetLogFailed:
    'Kohalikud andmed kustutati, kuid kustutamist ei saanud lähtestuste logisse kirjutada: {cause}',
  resetReloadFailed:
    'Kohalikud andmed kustutati, kuid vaated ei saanud tühjendatud andmeid laadida: {cause}. Enne jätkamist käivitage programm uuesti.',
} satisfies typeof enGB
