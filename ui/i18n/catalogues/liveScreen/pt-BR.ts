// The live roast screen's texts: the charge banner and the DROP dialog (Portuguese (Brazil)).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Início automático',
    detail:
      'Detectamos a carga às {time} (salto de {delta}°{unit} a partir de {baseline}°{unit}). Ajuste se necessário.',
    adjust: 'Ajustar',
    gotIt: 'Entendi',
  },
  dropDialog: {
    title: 'Pesar a torra',
    text: 'Informe o peso torrado para fechar o lote e movê-lo para o estoque de torrados.',
    greenIn: 'Verde entrada',
    greenInvalid: 'Informe um peso maior que 0',
    roastedOut: 'Torrado saída',
    loss: '{pct}% de quebra na torra',
    agtronWhole: 'Agtron grão',
    agtronGround: 'Agtron moído',
    notes: 'Notas',
    skip: 'Pular por enquanto',
    save: 'Salvar e concluir',
    saveFailed: 'A torra não foi salva: {reason}. Ela foi mantida; tente novamente.',
  },
  interruptedRoast: {
    title: 'Uma torra foi interrompida',
    text: 'O Brovika foi fechado durante uma torra em andamento. A curva e os eventos foram mantidos até {elapsed} após a carga. Conclua a torra para pesá-la e salvá-la, ou descarte-a.',
    charged: 'Carga {time}',
    noDrop: 'A descarga não foi marcada: ela é considerada na última leitura.',
    finish: 'Concluir torra',
    discard: 'Descartar torra',
    discardFailed: 'A torra não foi descartada: {reason}',
  },
} satisfies typeof enGB
