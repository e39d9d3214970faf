// The marketplace texts: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Vender',
    sellTooltip: 'Anunciar este lote no marketplace da Kalvetra.',
    connectPrompt:
      'A venda é feita na Kalvetra. Ligue o Brovika à sua conta Kalvetra para publicar este lote.',
    offlinePrompt: 'Está no modo offline. Volte a ligar-se à Kalvetra para anunciar este lote.',
    connect: 'Ligar à Kalvetra',
    reconnect: 'Voltar a ligar',
    lot: 'Lote',
    onHand: 'em stock',
    lotNotSynced:
      'Este lote ainda não chegou à Kalvetra. Tem de ser sincronizado antes de o poder anunciar no marketplace. Esteja atento ao indicador de sincronização pendente no cabeçalho — quando desaparecer, volte e anuncie.',
    success:
      'O seu lote está agora anunciado no marketplace da Kalvetra. Os compradores vão vê-lo de imediato.',
    weight: 'Peso',
    pricePerKg: 'Preço por kg',
    exceeds: 'Só pode anunciar até {onHand} kg deste lote.',
    availableFrom: 'Disponível a partir de',
    availableFromHint:
      'Deixe em branco para pronta entrega (disponível agora). Escolha uma data futura para uma oferta em trânsito ou a prazo.',
    clearDate: 'Limpar a data',
    notes: 'Notas para os compradores',
    notesPlaceholder: 'Opcional. Notas de prova, embalagem, opções de envio, etc.',
    submit: 'Anunciar para venda',
  },
  inMarket: {
    title: 'Anunciado no marketplace',
    refresh: 'Atualizar',
    error: 'Não foi possível carregar os seus anúncios. Tente novamente.',
    offlineHint: 'Volte a ligar-se à Kalvetra para ver os seus anúncios ativos no marketplace.',
    cols: {
      bean: 'Café',
      available: 'Disponível',
      price: 'Preço',
      shipsFrom: 'Envio a partir de',
      sold: 'Vendido',
    },
    availableNow: 'Disponível agora',
    withdraw: 'Retirar',
    withdrawTooltip: 'Retirar este anúncio do marketplace. O peso volta ao seu stock disponível.',
  },
  buyGreen: {
    filters: {
      search: 'Pesquisar café, origem, produtor…',
      allOrigins: 'Todas as origens',
      allProcesses: 'Todos os processos',
      allShipFrom: 'Todos os países de envio',
    },
    loading: 'A carregar…',
    refresh: 'Atualizar',
    notPairedHint: 'Navegar é gratuito. Emparelhe o Brovika com a Kalvetra para comprar um lote.',
    error: 'Não foi possível carregar os anúncios. Tente novamente daqui a pouco.',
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
      'Nenhum anúncio corresponde aos seus filtros neste momento. Volte mais tarde ou alargue a pesquisa na Kalvetra.',
    emptyNotPaired:
      'Ligue o Brovika a uma conta Kalvetra para ver os anúncios em direto no marketplace.',
    procure: {
      connectPrompt:
        'Comprar envia uma encomenda ao vendedor através da Kalvetra. Primeiro ligue o Brovika à sua conta Kalvetra.',
      offlinePrompt: 'Está no modo offline. Volte a ligar-se à Kalvetra para fazer esta encomenda.',
      connect: 'Ligar à Kalvetra',
      reconnect: 'Voltar a ligar',
      available: 'Disponível',
      price: 'Preço',
      success:
        'Encomenda enviada à Kalvetra. O vendedor vai confirmar os detalhes do envio do lado dele.',
      amount: 'Quanto comprar',
      exceeds: 'Apenas {kg} kg disponíveis neste lote.',
      estimatedTotal: 'Total estimado',
      notes: 'Notas para o vendedor',
      notesPlaceholder:
        'Opcional. Qualquer coisa que o vendedor deva saber sobre entrega, embalagem ou amostras.',
      submit: 'Fazer encomenda',
    },
  },
} satisfies typeof enGB
