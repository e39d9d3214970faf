// The green coffee catalogue's texts: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Sincronizando…',
    refresh: 'Atualizar',
    add: 'Café',
    filters: {
      search: 'Pesquisar nome, país, variedade…',
      country: 'País',
      process: 'Processo',
      supplier: 'Fornecedor',
    },
    cols: {
      name: 'Nome',
      country: 'País',
      process: 'Processo',
      variety: 'Variedade',
      supplier: 'Fornecedor',
      lots: 'Lotes',
      onHand: 'Em estoque',
    },
    empty: 'Ainda não há variedades de café. Adicione uma para começar.',
    fields: {
      name: 'Nome',
      country: 'País',
      process: 'Processo',
      supplier: 'Fornecedor',
      newSupplier: 'Novo',
      producer: 'Produtor',
      farm: 'Fazenda',
      variety: 'Variedade',
      harvestYear: 'Ano da colheita',
      altitude: 'Altitude',
      altitudeMin: 'Altitude (mín.)',
      altitudeMax: 'Altitude (máx.)',
      cuppingScore: 'Pontuação de prova',
      notes: 'Observações',
    },
    detail: {
      untitled: 'Café sem nome',
      edit: 'Editar',
      cloudManaged:
        'Este café está sincronizado com o Kalvetra Cloud. As alterações feitas aqui atualizam os dois, mesmo offline.',
      bagsOnHand: 'Sacas em estoque',
      noLots:
        'Ainda não há sacas deste café no estoque. Use “Receber café verde” em Estoque para registrar uma.',
      lotNumber: 'Número do lote',
      location: 'Local',
      onHand: 'Em estoque',
      received: 'Recebido',
      save: 'Salvar alterações',
      discard: 'Descartar',
    },
    create: {
      title: 'Adicionar café verde',
      intro:
        'Defina uma nova variedade de café. Salva localmente e sincronizada com o Kalvetra quando você estiver online.',
      code: 'Código do café',
      codeHint:
        'Código curto usado nos números de lote de torra (ex.: EGSH). Sincroniza com o Kalvetra.',
      save: 'Salvar café',
      pendingSync: 'sincronização pendente',
    },
  },
} satisfies typeof enGB
