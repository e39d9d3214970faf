// The marketplace texts: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Vender',
    sellTooltip: 'Anunciar este lote no marketplace da Kalvetra.',
    connectPrompt:
      'A venda é feita na Kalvetra. Conecte o Brovika à sua conta Kalvetra para publicar este lote.',
    offlinePrompt: 'Você está no modo offline. Reconecte-se à Kalvetra para anunciar este lote.',
    connect: 'Conectar à Kalvetra',
    reconnect: 'Reconectar',
    lot: 'Lote',
    onHand: 'em estoque',
    lotNotSynced:
      'Este lote ainda não chegou à Kalvetra. Ele precisa ser sincronizado antes que você possa anunciá-lo no marketplace. Fique de olho no indicador de sincronização pendente no cabeçalho — quando ele sumir, volte e anuncie.',
    success:
      'Seu lote agora está anunciado no marketplace da Kalvetra. Os compradores o verão na hora.',
    weight: 'Peso',
    pricePerKg: 'Preço por kg',
    exceeds: 'Você só pode anunciar até {onHand} kg deste lote.',
    availableFrom: 'Disponível a partir de',
    availableFromHint:
      'Deixe em branco para pronta entrega (disponível agora). Escolha uma data futura para uma oferta embarcada ou a termo.',
    clearDate: 'Limpar a data',
    notes: 'Notas para os compradores',
    notesPlaceholder: 'Opcional. Notas de prova, embalagem, opções de envio etc.',
    submit: 'Anunciar para venda',
  },
  inMarket: {
    title: 'Anunciado no marketplace',
    refresh: 'Atualizar',
    error: 'Não foi possível carregar seus anúncios. Tente novamente.',
    offlineHint: 'Reconecte-se à Kalvetra para ver seus anúncios ativos no marketplace.',
    cols: {
      bean: 'Café',
      available: 'Disponível',
      price: 'Preço',
      shipsFrom: 'Envio a partir de',
      sold: 'Vendido',
    },
    availableNow: 'Disponível agora',
    withdraw: 'Retirar',
    withdrawTooltip: 'Tirar este anúncio do marketplace. O peso volta ao seu estoque disponível.',
  },
  buyGreen: {
    filters: {
      search: 'Buscar café, origem, produtor…',
      allOrigins: 'Todas as origens',
      allProcesses: 'Todos os processos',
      allShipFrom: 'Todos os países de envio',
    },
    loading: 'Carregando…',
    refresh: 'Atualizar',
    notPairedHint: 'Navegar é grátis. Pareie o Brovika com a Kalvetra para comprar um lote.',
    error: 'Não foi possível carregar os anúncios. Tente novamente em instantes.',
    cols: {
      coffee: 'Café',
      origin: 'Origem',
      process: 'Processo',
      sca: 'SCA',
      available: 'Disponível',
      price: 'Preço',
    },
    procureAction: 'Comprar',
    empty:
      'Nenhum anúncio corresponde aos seus filtros no momento. Volte mais tarde ou amplie a busca na Kalvetra.',
    emptyNotPaired:
      'Conecte o Brovika a uma conta Kalvetra para ver os anúncios ao vivo no marketplace.',
    procure: {
      connectPrompt:
        'Comprar envia um pedido ao vendedor pela Kalvetra. Primeiro conecte o Brovika à sua conta Kalvetra.',
      offlinePrompt: 'Você está no modo offline. Reconecte-se à Kalvetra para fazer este pedido.',
      connect: 'Conectar à Kalvetra',
      reconnect: 'Reconectar',
      available: 'Disponível',
      price: 'Preço',
      success:
        'Pedido enviado à Kalvetra. O vendedor vai confirmar os detalhes do envio do lado dele.',
      amount: 'Quanto comprar',
      exceeds: 'Apenas {kg} kg disponíveis neste lote.',
      estimatedTotal: 'Total estimado',
      notes: 'Notas para o vendedor',
      notesPlaceholder:
        'Opcional. Qualquer coisa que o vendedor deva saber sobre entrega, embalagem ou amostras.',
      submit: 'Fazer pedido',
    },
  },
} satisfies typeof enGB
