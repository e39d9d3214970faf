// The coffee profiles screen and its dialogs: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  profiles: {
    empty: 'Nenhum perfil salvo. Conclua uma torra e salve-a como perfil.',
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
      status: 'Status',
    },
    detail: {
      greenWeight: 'Peso verde',
      agtronWhole: 'Agtron grão',
      agtronGround: 'Agtron moído',
      curveTitle: 'Curva alvo',
      noCurveTitle: 'Nenhuma curva salva',
      noCurveBody:
        'Este perfil guarda apenas valores alvo, não uma curva de torra completa. Salve um perfil a partir de uma torra concluída para capturar a curva.',
    },
    saveAs: {
      title: 'Salvar como perfil de café',
      blurb:
        'Capture a curva real desta torra como um perfil reutilizável. As próximas torras deste café poderão segui-la.',
      name: 'Nome do perfil',
      description: 'Notas (opcional)',
      preview: 'Curva a salvar',
      chargeTemp: 'Temp. de carga',
      dropTemp: 'Temp. de descarga',
      firstCrack: 'Primeiro crack',
      devTime: 'Desenvolvimento',
      greenWeight: 'Peso verde',
      targetLoss: 'Perda alvo',
      save: 'Salvar perfil',
      nameCoffee: 'Perfil {coffee}',
      nameRoast: 'Perfil da torra {id}',
      nameNone: 'Perfil salvo',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Buscar perfis',
      statusAll: 'Todos os status',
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
