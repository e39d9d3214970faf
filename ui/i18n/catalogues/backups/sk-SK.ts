// The backup texts of Preferences' data section: Slovak.
import type enGB from './en-GB'

export default {
  subtitle:
    'Lokálne snímky databázy Brovika. Cloud Kalvetra je zdrojom pravdy; tieto snímky chránia ešte nesynchronizovanú prácu a umožňujú rýchlu obnovu offline.',
  scheduleLabel: 'Automatické zálohy',
  scheduleHint:
    'Vytvoriť snímku pri prvom spustení každý deň alebo týždeň. Staršie automatické snímky sa postupne odstraňujú.',
  scheduleOff: 'Vypnuté',
  scheduleDaily: 'Denne',
  scheduleWeekly: 'Týždenne',
  backupNow: 'Zálohovať teraz',
  backupNowHint: 'Vytvoriť snímku okamžite.',
  revealFolder: 'Zobraziť priečinok',
  revealFailed: 'Priečinok {folder} sa nepodarilo zobraziť: {reason}',
  listTitle: 'Zálohy',
  emptyTitle: 'Zatiaľ žiadne zálohy',
  emptyHint: 'Snímky sa tu zobrazia, keď bude vytvorená prvá.',
  cols: {
    when: 'Kedy',
    type: 'Typ',
    by: 'Kto',
    size: 'Veľkosť',
    osUser: 'Používateľ zariadenia',
    backup: 'Súbor zálohy',
  },
  reasonManual: 'Ručná',
  reasonDaily: 'Denná',
  reasonWeekly: 'Týždenná',
  reasonPreReset: 'Pred resetom',
  reasonPreRestore: 'Pred obnovou',
  restore: 'Obnoviť',
  resetLogTitle: 'História resetov',
  dangerTitle: 'Nebezpečná zóna',
  resetLabel: 'Obnovenie výrobných nastavení',
  resetHint:
    'Vymaže všetky lokálne údaje a vytvorí prázdnu databázu. Pred vymazaním sa automaticky vytvorí záloha.',
  resetButton: 'Resetovať databázu',
  restoreTitle: 'Obnoviť túto zálohu?',
  restoreSuccess:
    'Záloha obnovená: databáza je v stave z {when}. Stav pred obnovením sa najprv zálohoval.',
  restoreBody:
    'Aktuálna databáza sa nahradí vybranou snímkou. Najprv sa vytvorí bezpečnostná záloha aktuálneho stavu, takže to môžete vrátiť späť.',
  resetTitle: 'Resetovať databázu?',
  resetWarn: 'Vymažú sa všetky lokálne praženia, plány, profily, cuppingy a záznamy zásob.',
  resetExplain:
    'Pred vymazaním čohokoľvek sa automaticky vytvorí úplná záloha a vymazanie sa zaznamená s vaším menom a časom.',
  resetUnsynced: '{count} zmena(y) ešte nie je synchronizovaná s cloudom a stratí sa.',
  resetForce: 'Napriek tomu vymazať vrátane nesynchronizovaných zmien',
  resetType: 'Na potvrdenie napíšte {word}',
  resetSuccess: 'Hotovo. {count} tabuľka(y) vyprázdnená(é) a znovu vytvorená(é) prázdna(e).',
  resetSecretsFailed:
    'Lokálne údaje boli vymazané, ale ich uložené tajomstvá (token cloudu, heslá zariadení) sa nepodarilo odstrániť: {cause}',
  resetLogFailed:
    'Lokálne údaje boli vymazané, ale vymazanie sa nepodarilo zapísať do záznamu obnovení: {cause}',
  resetReloadFailed:
    'Lokálne údaje boli vymazané, ale obrazovky nemohli načítať vyprázdnené údaje: {cause}. Pred pokračovaním program reštartujte.',
} satisfies typeof enGB
