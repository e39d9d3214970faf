// The green coffee catalogue's texts: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'A sincronizar…',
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
      onHand: 'Em stock',
    },
    empty: 'Ainda não há variedades de café. Adicione uma para começar.',
    fields: {
      name: 'Nome',
      country: 'País',
      process: 'Processo',
      supplier: 'Fornecedor',
      newSupplier: 'Novo',
      producer: 'Produtor',
      farm: 'Quinta',
      variety: 'Variedade',
      harvestYear: 'Ano da colheita',
      altitude: 'Altitude',
      altitudeMin: 'Altitude (mín.)',
      altitudeMax: 'Altitude (máx.)',
      cuppingScore: 'Pontuação de prova',
      notes: 'Notas',
    },
    detail: {
      untitled: 'Café sem nome',
      edit: 'Editar',
      cloudManaged:
        'Este café está sincronizado com o Kalvetra Cloud. As alterações feitas aqui atualizam ambos, mesmo offline.',
      bagsOnHand: 'Sacos em stock',
      noLots:
        'Ainda não há sacos deste café em stock. Utilize “Receber café verde” em Inventário para registar um.',
      lotNumber: 'Número de lote',
      location: 'Localização',
      onHand: 'Em stock',
      received: 'Recebido',
      save: 'Guardar alterações',
      discard: 'Descartar',
    },
    create: {
      title: 'Adicionar café verde',
      intro:
        'Defina uma nova variedade de café. Guardada localmente e sincronizada com o Kalvetra quando estiver online.',
      code: 'Código do café',
      codeHint:
        'Código curto usado nos números de lote de torra (ex.: EGSH). Sincroniza com o Kalvetra.',
      save: 'Guardar café',
      pendingSync: 'sincronização pendente',
    },
  },
} satisfies typeof enGB
