// The coffee profiles screen and its dialogs: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  profiles: {
    empty: 'Nenhum perfil guardado. Conclua uma torra e guarde-a como perfil.',
    active: 'Ativo',
    archived: 'Arquivado',
    pendingSync: 'Sincronização pendente',
    cols: {
      name: 'Perfil',
      chargeTemp: 'Carga',
      dropTemp: 'Descarga',
      devTime: 'Desenvolvimento',
      firstCrack: 'Primeiro crack',
      targetLoss: 'Perda alvo',
      created: 'Criado',
      status: 'Estado',
    },
    detail: {
      greenWeight: 'Peso verde',
      agtronWhole: 'Agtron grão',
      agtronGround: 'Agtron moído',
      curveTitle: 'Curva alvo',
      noCurveTitle: 'Nenhuma curva guardada',
      noCurveBody:
        'Este perfil guarda apenas valores alvo, não uma curva de torra completa. Guarde um perfil a partir de uma torra concluída para capturar a curva.',
    },
    saveAs: {
      title: 'Guardar como perfil de café',
      blurb:
        'Capture a curva real desta torra como um perfil reutilizável. As próximas torras deste café poderão segui-la.',
      name: 'Nome do perfil',
      description: 'Notas (opcional)',
      preview: 'Curva a guardar',
      chargeTemp: 'Temp. de carga',
      dropTemp: 'Temp. de descarga',
      firstCrack: 'Primeiro crack',
      devTime: 'Desenvolvimento',
      greenWeight: 'Peso verde',
      targetLoss: 'Perda alvo',
      save: 'Guardar perfil',
      nameCoffee: 'Perfil {coffee}',
      nameRoast: 'Perfil da torra {id}',
      nameNone: 'Perfil guardado',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Pesquisar perfis',
      statusAll: 'Todos os estados',
      sortAll: 'Ordenar',
    },
    status: {
      active: 'Ativo',
      archived: 'Arquivado',
    },
    sort: {
      newest: 'Mais recentes primeiro',
      name: 'Nome A–Z',
    },
  },
} satisfies typeof enGB
