// The live roast screen's texts: the charge banner and the DROP dialog (Spanish (Latin America)).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Inicio automático',
    detail:
      'Detectamos la carga a las {time} (salto de {delta}°{unit} desde {baseline}°{unit}). Ajústala si es necesario.',
    adjust: 'Ajustar',
    gotIt: 'Entendido',
  },
  dropDialog: {
    title: 'Pesar el tueste',
    text: 'Ingresa el peso tostado para cerrar el lote y pasarlo al inventario de tostado.',
    greenIn: 'Verde entrada',
    greenInvalid: 'Ingresa un peso mayor que 0',
    roastedOut: 'Tostado salida',
    loss: '{pct}% de merma de tueste',
    agtronWhole: 'Agtron grano entero',
    agtronGround: 'Agtron molido',
    notes: 'Notas',
    skip: 'Omitir por ahora',
    save: 'Guardar y terminar',
    saveFailed: 'El tueste no se guardó: {reason}. Se conserva; inténtalo de nuevo.',
  },
  interruptedRoast: {
    title: 'Se interrumpió un tueste',
    text: 'Brovika se cerró mientras había un tueste en curso. Su curva y sus eventos se conservaron hasta {elapsed} después de la carga. Termínalo para pesarlo y guardarlo, o descártalo.',
    charged: 'Carga {time}',
    noDrop: 'La descarga no se marcó: se toma en la última lectura.',
    finish: 'Terminar tueste',
    discard: 'Descartar tueste',
    discardFailed: 'El tueste no se descartó: {reason}',
  },
} satisfies typeof enGB
