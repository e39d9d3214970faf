// The live roast screen's texts: the charge banner and the DROP dialog (Spanish (Spain)).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Inicio automático',
    detail:
      'Hemos detectado la carga a las {time} (salto de {delta}°{unit} desde {baseline}°{unit}). Ajústala si hace falta.',
    adjust: 'Ajustar',
    gotIt: 'Entendido',
  },
  dropDialog: {
    title: 'Pesar el tueste',
    text: 'Introduce el peso tostado para cerrar el lote y pasarlo al inventario de tostado.',
    greenIn: 'Verde entrada',
    greenInvalid: 'Introduce un peso mayor que 0',
    roastedOut: 'Tostado salida',
    loss: '{pct} % de merma de tueste',
    agtronWhole: 'Agtron grano entero',
    agtronGround: 'Agtron molido',
    notes: 'Notas',
    skip: 'Omitir por ahora',
    save: 'Guardar y terminar',
    saveFailed: 'El tueste no se ha guardado: {reason}. Se conserva; vuelve a intentarlo.',
  },
  interruptedRoast: {
    title: 'Se ha interrumpido un tueste',
    text: 'Brovika se cerró mientras había un tueste en curso. Su curva y sus eventos se han conservado hasta {elapsed} después de la carga. Termínalo para pesarlo y guardarlo, o descártalo.',
    charged: 'Carga {time}',
    noDrop: 'La descarga no se marcó: se toma en la última lectura.',
    finish: 'Terminar tueste',
    discard: 'Descartar tueste',
    discardFailed: 'El tueste no se ha descartado: {reason}',
  },
} satisfies typeof enGB
