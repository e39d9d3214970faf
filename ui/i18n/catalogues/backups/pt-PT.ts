// The backup texts of Preferences' data section: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  subtitle:
    'Cópias locais do base de dados do Brovika. A nuvem Kalvetra é a fonte oficial; estas cópias protegem o trabalho ainda não sincronizado e permitem recuperar rápido sem ligação.',
  scheduleLabel: 'Cópias de segurança automáticas',
  scheduleHint:
    'Fazer uma cópia na primeira abertura de cada dia ou semana. Cópias automáticas antigas são descartadas em rodízio.',
  scheduleOff: 'Desativadas',
  scheduleDaily: 'Diárias',
  scheduleWeekly: 'Semanais',
  backupNow: 'Fazer cópia agora',
  backupNowHint: 'Criar uma cópia imediatamente.',
  revealFolder: 'Mostrar pasta',
  revealFailed: 'Não foi possível mostrar a pasta {folder}: {reason}',
  listTitle: 'Cópias de segurança',
  emptyTitle: 'Ainda sem cópias de segurança',
  emptyHint: 'As cópias aparecerão aqui assim que a primeira for feita.',
  cols: {
    when: 'Quando',
    type: 'Tipo',
    by: 'Por',
    size: 'Tamanho',
    osUser: 'Utilizador do dispositivo',
    backup: 'Ficheiro de cópia',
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
    'Apaga todos os dados locais e recria um base de dados vazio. É feita uma cópia de segurança automaticamente antes de apagar.',
  resetButton: 'Redefinir base de dados',
  restoreTitle: 'Restaurar esta cópia de segurança?',
  restoreSuccess:
    'Cópia de segurança restaurada: a base de dados está como estava em {when}. O estado anterior ao restauro foi guardado primeiro.',
  restoreBody:
    'O base de dados atual será substituído pela cópia escolhida. Antes é feita uma cópia de segurança do estado atual, por isso pode anular.',
  resetTitle: 'Redefinir o base de dados?',
  resetWarn:
    'Isto apaga todas as torras, programações, perfis, provas e registros de stock locais.',
  resetExplain:
    'É feita automaticamente uma cópia completa antes de apagar qualquer coisa, e a exclusão é registrada com seu nome e o horário.',
  resetUnsynced: '{count} alteração(ões) ainda não sincronizada(s) com a nuvem serão perdidas.',
  resetForce: 'Apagar mesmo assim, incluindo alterações não sincronizadas',
  resetType: 'Escreva {word} para confirmar',
  resetSuccess: 'Concluído. {count} tabela(s) esvaziada(s) e recriada(s) vazia(s).',
  resetSecretsFailed:
    'Os dados locais foram apagados, mas os segredos guardados (token da nuvem, palavras-passe dos dispositivos) não puderam ser removidos: {cause}',
  resetLogFailed:
    'Os dados locais foram apagados, mas o apagamento não pôde ser escrito no registo de reposições: {cause}',
  resetReloadFailed:
    'Os dados locais foram apagados, mas os ecrãs não conseguiram carregar os dados vazios: {cause}. Reinicie o programa antes de continuar.',
} satisfies typeof enGB
