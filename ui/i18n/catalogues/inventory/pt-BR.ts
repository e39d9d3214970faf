// The inventory texts: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Sincronizando…',
    refresh: 'Atualizar',
    receive: 'Receber café verde',
    retry: 'Tentar novamente',
    syncFailed: 'Falha na sincronização com a nuvem',
    offline: {
      title: 'Trabalhando offline',
      body: 'Conecte-se ao Kalvetra para trazer seu estoque de café verde. Você ainda pode receber sacas localmente; elas serão sincronizadas assim que você se conectar.',
    },
    filters: {
      search: 'Buscar café, fornecedor, lote…',
      country: 'País',
      process: 'Processo',
      supplier: 'Fornecedor',
      location: 'Local',
    },
    cols: {
      bean: 'Café',
      country: 'País',
      process: 'Processo',
      supplier: 'Fornecedor',
      lot: 'Lote',
      location: 'Local',
      onHand: 'Em estoque',
      status: 'Status',
    },
    pendingSync: 'Sincronização pendente',
    synced: 'Sincronizado',
    discard: 'Descartar',
    discardTooltip: 'Remover este lote. Disponível apenas para lotes ainda não sincronizados.',
    empty: 'Nenhum café verde em estoque. Receba uma saca para começar.',
    discardConfirmTitle: 'Descartar este lote?',
    discardConfirmBody:
      'Este lote ainda não foi sincronizado com o Kalvetra. Descartar remove a linha local e o evento de sincronização na fila. Nenhum dado sai do seu dispositivo.',
    discardConfirmAction: 'Descartar lote',
  },
  dialogs: {
    receiveGreens: {
      title: 'Receber café verde',
      offlineNote:
        'Você está offline. Vamos salvar isto localmente e enviar ao Kalvetra quando você se reconectar.',
      bean: 'Café',
      untitledBean: 'Café sem nome',
      pendingSync: 'sincronização pendente',
      weight: 'Peso',
      received: 'Recebido',
      location: 'Local no armazém',
      locationPlaceholder: 'Escolha um local no armazém',
      locationsManagedInCloud:
        'Os locais de armazém são gerenciados no Kalvetra Cloud. Adicione-os lá para vê-los aqui.',
      lotNumber: 'Número do lote',
      lotNumberPlaceholder: 'Referência de lote opcional',
      notes: 'Observações',
      receive: 'Receber',
    },
    inventoryLot: {
      lot: 'Lote',
      bean: 'Café',
      supplier: 'Fornecedor',
      onHand: 'Em estoque',
      received: 'Recebido',
      editDetails: 'Editar detalhes',
      lotNumber: 'Número do lote',
      location: 'Local no armazém',
      locationPlaceholder: 'Escolha um local',
      notes: 'Observações',
      save: 'Salvar alterações',
      actions: 'Ações',
      writeoff: 'Baixar peso',
      delete: 'Excluir lote',
      writeoffBlurb:
        'Deduza parte do peso deste lote por deterioração, amostras ou qualquer outro motivo pelo qual a saca não está mais no estoque. Saldo atual: {onHand} kg.',
      writeoffAmount: 'Quanto baixar',
      writeoffExceeds: 'Você não pode baixar mais que o saldo atual ({onHand} kg).',
      reason: 'Motivo',
      reasonPlaceholder: 'Deterioração, amostra, derramado…',
      writeoffAction: 'Baixar',
      deleteConfirmTitle: 'Excluir este lote?',
      deleteConfirmBody:
        'O lote será removido do estoque localmente e um evento de exclusão será enviado ao Kalvetra quando você se reconectar. Não é possível desfazer no Brovika.',
      deleteConfirmAction: 'Excluir lote',
    },
  },
} satisfies typeof enGB
