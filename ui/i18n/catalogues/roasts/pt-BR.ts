// The roasts screen and its dialogs: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  roasts: {
    empty: 'Ainda não há torras concluídas. Inicie uma torra pela Programação.',
    filters: {
      searchPlaceholder: 'Buscar torras…',
      coffeeAll: 'Todos os cafés',
      operatorAll: 'Todos os operadores',
      machineAll: 'Todas as máquinas',
      profileAll: 'Todos os perfis',
    },
    cols: {
      batch: 'Lote',
      date: 'Data',
      coffee: 'Café',
      profile: 'Perfil',
      machine: 'Máquina',
      operator: 'Operador',
      in: 'Entrada',
      out: 'Saída',
      loss: 'Perda',
      duration: 'Duração',
      score: 'Pontuação',
    },
    detail: {
      noCurveTitle: 'Nenhuma curva de torra registrada',
      noCurveBody:
        'Esta torra não tem dados de temperatura. As curvas são registradas quando a torra é feita com uma máquina conectada ou com o simulador integrado.',
      turningPoint: 'Ponto de virada',
      totalTime: 'Tempo total',
      devRatio: 'Razão de desenvolvimento',
      notes: 'Notas',
      targetMissing: 'O alvo {name} não está mais neste computador.',
      targetLoading: 'Carregando o alvo {name}…',
      compare: 'Comparar',
      compareTitle: 'Comparar torras',
      compareScopeAll: 'Todas as torras deste café',
      compareScopeMachine: 'Últimas {count} nesta máquina',
      compareScopeRecent: '{count} mais recentes',
      compareShowRecent: 'Só recentes',
      compareShowAll: 'Mostrar todas ({count})',
      compareEmpty: 'Ainda não há outras torras deste café.',
      compareProfileTag: 'Perfil de referência',
      compareLimit:
        'Comparar até {max} curvas mantém o gráfico legível. Desmarque uma para trocar.',
      untitled: 'Torra sem título',
    },
    events: 'Eventos',
    saveAsProfile: 'Salvar como perfil',
    addCupping: 'Adicionar prova',
  },
  roast: {
    events: {
      charge: 'Carga',
      dryEnd: 'Fim da secagem',
      firstCrackStart: 'Primeiro crack',
      firstCrackEnd: 'Fim do primeiro crack',
      secondCrackStart: 'Segundo crack',
      secondCrackEnd: 'Fim do segundo crack',
      drop: 'Descarga',
      coolingEnd: 'Fim do resfriamento',
    },
    live: {
      targetLegend: 'Alvo: {name}',
    },
  },
} satisfies typeof enGB
