// The texts of Preferences' audit log section: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  subtitle: 'Cada mudança no estoque e na programação da sua torrefação, pelo Brovika e pela web.',
  notConnectedTitle: 'Conecte para ver o registro de auditoria',
  notConnectedText:
    'O registro de auditoria fica no Kalvetra. Conecte esta instalação do Brovika para obter o histórico.',
  filterPlaceholder: 'Todos os tipos de evento',
  refresh: 'Atualizar',
  cols: {
    when: 'Quando',
    event: 'Evento',
    details: 'Detalhes',
    source: 'Origem',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Web',
  emptyTitle: 'Ainda não há registros',
  emptyText:
    'Assim que você começar a receber café verde, programar torras e gerenciar lotes, cada mudança aparecerá aqui.',
  types: {
    receive: 'Verde recebido',
    lotUpdate: 'Lote editado',
    lotWriteoff: 'Baixa de lote',
    lotDelete: 'Lote excluído',
    beanUpsert: 'Grão adicionado',
    supplierUpsert: 'Fornecedor adicionado',
    scheduleCreate: 'Torra programada',
    scheduleWeighedOut: 'Torra pesada',
  },
} satisfies typeof enGB
