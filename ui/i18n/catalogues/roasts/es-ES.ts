// The roasts screen and its dialogs: Spanish (Spain).
import type enGB from './en-GB'

export default {
  roasts: {
    empty: 'Aún no hay tuestes completados. Inicia un tueste desde la Planificación.',
    filters: {
      searchPlaceholder: 'Buscar tuestes…',
      coffeeAll: 'Todos los cafés',
      operatorAll: 'Todos los operarios',
      machineAll: 'Todas las máquinas',
      profileAll: 'Todos los perfiles',
    },
    cols: {
      batch: 'Lote',
      date: 'Fecha',
      coffee: 'Café',
      profile: 'Perfil',
      machine: 'Máquina',
      operator: 'Operario',
      in: 'Entrada',
      out: 'Salida',
      loss: 'Merma',
      duration: 'Duración',
      score: 'Puntuación',
    },
    detail: {
      noCurveTitle: 'No se registró curva de tueste',
      noCurveBody:
        'Este tueste no tiene datos de temperatura. Las curvas se registran cuando el tueste se hace con una máquina conectada o con el simulador integrado.',
      turningPoint: 'Punto de inflexión',
      totalTime: 'Tiempo total',
      devRatio: 'Ratio de desarrollo',
      notes: 'Notas',
      targetMissing: 'El objetivo {name} ya no está en este ordenador.',
      targetLoading: 'Cargando el objetivo {name}…',
      compare: 'Comparar',
      compareTitle: 'Comparar tuestes',
      compareScopeAll: 'Todos los tuestes de este café',
      compareScopeMachine: 'Últimos {count} en esta máquina',
      compareScopeRecent: '{count} más recientes',
      compareShowRecent: 'Solo recientes',
      compareShowAll: 'Mostrar todos ({count})',
      compareEmpty: 'Aún no hay otros tuestes de este café.',
      compareProfileTag: 'Perfil de referencia',
      compareLimit:
        'Comparar hasta {max} curvas mantiene el gráfico legible. Deselecciona una para cambiarla.',
      untitled: 'Tueste sin título',
    },
    events: 'Eventos',
    saveAsProfile: 'Guardar como perfil',
    addCupping: 'Añadir cata',
  },
  roast: {
    events: {
      charge: 'Carga',
      dryEnd: 'Fin de secado',
      firstCrackStart: 'Primer crack',
      firstCrackEnd: 'Fin del primer crack',
      secondCrackStart: 'Segundo crack',
      secondCrackEnd: 'Fin del segundo crack',
      drop: 'Descarga',
      coolingEnd: 'Fin de enfriado',
    },
    live: {
      targetLegend: 'Objetivo: {name}',
    },
  },
} satisfies typeof enGB
