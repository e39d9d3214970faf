// The live roast screen's texts: the charge banner and the DROP dialog (Portuguese (Portugal)).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Início automático',
    detail:
      'Detetámos a carga às {time} (salto de {delta}°{unit} a partir de {baseline}°{unit}). Ajuste se necessário.',
    adjust: 'Ajustar',
    gotIt: 'Percebi',
  },
  dropDialog: {
    title: 'Pesar a torra',
    text: 'Introduza o peso torrado para fechar o lote e passá-lo para o inventário de torrado.',
    greenIn: 'Verde entrada',
    greenInvalid: 'Introduza um peso superior a 0',
    roastedOut: 'Torrado saída',
    loss: '{pct}% de quebra na torra',
    agtronWhole: 'Agtron grão',
    agtronGround: 'Agtron moído',
    notes: 'Notas',
    skip: 'Ignorar por agora',
    save: 'Guardar e concluir',
    saveFailed: 'A torra não foi guardada: {reason}. Foi mantida; tente novamente.',
  },
  interruptedRoast: {
    title: 'Uma torra foi interrompida',
    text: 'O Brovika fechou durante uma torra em curso. A curva e os eventos foram guardados até {elapsed} após a carga. Conclua a torra para a pesar e guardar, ou descarte-a.',
    charged: 'Carga {time}',
    noDrop: 'A descarga não foi marcada: é considerada na última leitura.',
    finish: 'Concluir torra',
    discard: 'Descartar torra',
    discardFailed: 'A torra não foi descartada: {reason}',
  },
} satisfies typeof enGB
