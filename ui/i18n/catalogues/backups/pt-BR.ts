// The backup texts of Preferences' data section: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  subtitle:
    'Cópias locais do banco de dados do Brovika. A nuvem Kalvetra é a fonte oficial; estas cópias protegem o trabalho ainda não sincronizado e permitem recuperar rápido sem internet.',
  scheduleLabel: 'Backups automáticos',
  scheduleHint:
    'Fazer uma cópia na primeira abertura de cada dia ou semana. Cópias automáticas antigas são descartadas em rodízio.',
  scheduleOff: 'Desligados',
  scheduleDaily: 'Diários',
  scheduleWeekly: 'Semanais',
  backupNow: 'Fazer backup agora',
  backupNowHint: 'Criar uma cópia imediatamente.',
  revealFolder: 'Mostrar pasta',
  revealFailed: 'Não foi possível mostrar a pasta {folder}: {reason}',
  listTitle: 'Backups',
  emptyTitle: 'Nenhum backup ainda',
  emptyHint: 'As cópias aparecerão aqui assim que a primeira for feita.',
  cols: {
    when: 'Quando',
    type: 'Tipo',
    by: 'Por',
    size: 'Tamanho',
    osUser: 'Usuário do dispositivo',
    backup: 'Arquivo de backup',
  },
  reasonManual: 'Manual',
  reasonDaily: 'Diário',
  reasonWeekly: 'Semanal',
  reasonPreReset: 'Antes de redefinir',
  reasonPreRestore: 'Antes de restaurar',
  restore: 'Restaurar',
  resetLogTitle: 'Histórico de redefinições',
  dangerTitle: 'Zona de perigo',
  resetLabel: 'Redefinição de fábrica',
  resetHint:
    'Apaga todos os dados locais e recria um banco de dados vazio. Um backup é feito automaticamente antes de apagar.',
  resetButton: 'Redefinir banco de dados',
  restoreTitle: 'Restaurar este backup?',
  restoreSuccess:
    'Backup restaurado: o banco de dados está como estava em {when}. O estado anterior à restauração foi salvo antes.',
  restoreBody:
    'O banco de dados atual será substituído pela cópia escolhida. Antes é feito um backup de segurança do estado atual, então dá para desfazer.',
  resetTitle: 'Redefinir o banco de dados?',
  resetWarn:
    'Isto apaga todas as torras, programações, perfis, provas e registros de estoque locais.',
  resetExplain:
    'Um backup completo é feito automaticamente antes de apagar qualquer coisa, e a exclusão é registrada com seu nome e o horário.',
  resetUnsynced: '{count} alteração(ões) ainda não sincronizada(s) com a nuvem serão perdidas.',
  resetForce: 'Apagar mesmo assim, incluindo alterações não sincronizadas',
  resetType: 'Digite {word} para confirmar',
  resetSuccess: 'Pronto. {count} tabela(s) esvaziada(s) e recriada(s) vazia(s).',
  resetSecretsFailed:
    'Os dados locais foram apagados, mas os segredos salvos (token da nuvem, senhas dos dispositivos) não puderam ser removidos: {cause}',
  resetLogFailed:
    'Os dados locais foram apagados, mas o apagamento não pôde ser registrado no log de redefinições: {cause}',
  resetReloadFailed:
    'Os dados locais foram apagados, mas as telas não conseguiram carregar os dados vazios: {cause}. Reinicie o programa antes de continuar.',
} satisfies typeof enGB
