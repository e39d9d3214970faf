// The coffee profiles screen and its dialogs: Spanish (Spain).
import type enGB from './en-GB'

export default {
  profiles: {
    empty: 'No hay perfiles guardados. Completa un tueste y guárdalo como perfil.',
    active: 'Activo',
    archived: 'Archivado',
    pendingSync: 'Pendiente de sincronizar',
    cols: {
      name: 'Perfil',
      chargeTemp: 'Carga',
      dropTemp: 'Descarga',
      devTime: 'Desarrollo',
      firstCrack: 'Primer crack',
      targetLoss: 'Merma objetivo',
      created: 'Creado',
      status: 'Estado',
    },
    detail: {
      greenWeight: 'Peso en verde',
      agtronWhole: 'Agtron grano',
      agtronGround: 'Agtron molido',
      curveTitle: 'Curva objetivo',
      noCurveTitle: 'No hay curva guardada',
      noCurveBody:
        'Este perfil solo guarda valores objetivo, no una curva de tueste completa. Guarda un perfil desde un tueste completado para capturar su curva.',
    },
    saveAs: {
      title: 'Guardar como perfil de café',
      blurb:
        'Captura la curva real de este tueste como un perfil reutilizable. Los próximos tuestes de este café podrán seguirla.',
      name: 'Nombre del perfil',
      description: 'Notas (opcional)',
      preview: 'Curva a guardar',
      chargeTemp: 'Temp. de carga',
      dropTemp: 'Temp. de descarga',
      firstCrack: 'Primer crack',
      devTime: 'Desarrollo',
      greenWeight: 'Peso en verde',
      targetLoss: 'Merma objetivo',
      save: 'Guardar perfil',
      nameCoffee: 'Perfil {coffee}',
      nameRoast: 'Perfil del tueste {id}',
      nameNone: 'Perfil guardado',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Buscar perfiles',
      statusAll: 'Todos los estados',
      sortAll: 'Ordenar',
    },
    status: {
      active: 'Activo',
      archived: 'Archivado',
    },
    sort: {
      newest: 'Más recientes primero',
      name: 'Nombre A–Z',
    },
  },
} satisfies typeof enGB
