// The inventory texts: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'A sincronizar…',
    refresh: 'Atualizar',
    receive: 'Receber café verde',
    retry: 'Tentar novamente',
    syncFailed: 'A sincronização com a nuvem falhou',
    offline: {
      title: 'A trabalhar offline',
      body: 'Ligue-se ao Kalvetra para importar o seu inventário de café verde. Pode continuar a receber sacos localmente; serão sincronizados assim que se ligar.',
    },
    filters: {
      search: 'Pesquisar café, fornecedor, lote…',
      country: 'País',
      process: 'Processo',
      supplier: 'Fornecedor',
      location: 'Localização',
    },
    cols: {
      bean: 'Café',
      country: 'País',
      process: 'Processo',
      supplier: 'Fornecedor',
      lot: 'Lote',
      location: 'Localização',
      onHand: 'Em stock',
      status: 'Estado',
    },
    pendingSync: 'Sincronização pendente',
    synced: 'Sincronizado',
    discard: 'Descartar',
    discardTooltip: 'Remover este lote. Só disponível para lotes ainda não sincronizados.',
    empty: 'Sem café verde em stock. Receba um saco para começar.',
    discardConfirmTitle: 'Descartar este lote?',
    discardConfirmBody:
      'Este lote ainda não foi sincronizado com o Kalvetra. Descartar remove a linha local e o evento de sincronização em fila. Nenhum dado sai do seu dispositivo.',
    discardConfirmAction: 'Descartar lote',
  },
  dialogs: {
    receiveGreens: {
      title: 'Receber café verde',
      offlineNote:
        'Está offline. Guardamos isto localmente e enviamos para o Kalvetra quando voltar a ligar-se.',
      bean: 'Café',
      untitledBean: 'Café sem nome',
      pendingSync: 'sincronização pendente',
      weight: 'Peso',
      received: 'Recebido',
      location: 'Localização no armazém',
      locationPlaceholder: 'Escolha uma localização no armazém',
      locationsManagedInCloud:
        'As localizações de armazém são geridas no Kalvetra Cloud. Adicione-as lá para as ver aqui.',
      lotNumber: 'Número de lote',
      lotNumberPlaceholder: 'Referência de lote opcional',
      notes: 'Notas',
      receive: 'Receber',
    },
    inventoryLot: {
      lot: 'Lote',
      bean: 'Café',
      supplier: 'Fornecedor',
      onHand: 'Em stock',
      received: 'Recebido',
      editDetails: 'Editar detalhes',
      lotNumber: 'Número de lote',
      location: 'Localização no armazém',
      locationPlaceholder: 'Escolha uma localização',
      notes: 'Notas',
      save: 'Guardar alterações',
      actions: 'Ações',
      writeoff: 'Abater peso',
      delete: 'Eliminar lote',
      writeoffBlurb:
        'Deduza parte do peso deste lote por deterioração, amostras ou qualquer outro motivo pelo qual o saco já não está em inventário. Saldo atual: {onHand} kg.',
      writeoffAmount: 'Quanto abater',
      writeoffExceeds: 'Não pode abater mais do que o saldo atual ({onHand} kg).',
      reason: 'Motivo',
      reasonPlaceholder: 'Deterioração, amostra, derramado…',
      writeoffAction: 'Abater',
      deleteConfirmTitle: 'Eliminar este lote?',
      deleteConfirmBody:
        'O lote será removido do inventário localmente e um evento de eliminação será enviado para o Kalvetra quando voltar a ligar-se. Não é possível anular no Brovika.',
      deleteConfirmAction: 'Eliminar lote',
    },
  },
} satisfies typeof enGB
