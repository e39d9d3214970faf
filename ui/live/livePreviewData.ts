// A demonstration day for the live cockpit's schedule list while the schedule holds no rows.

export interface PreviewScheduleRow {
  num: number
  green: string
  weight: string
  date: string
  time: string
  status: 'done' | 'active' | 'planned' | 'cancelled'
  weightState: 'weighed_out' | 'pending'
  profile: string
  machine: string
  operator: string
  actualGreenKg: number | null
  actualRoastedKg: number | null
  actualTime: string | null
}

function localDate(day: Date): string {
  const pad = (n: number) => String(n).padStart(2, '0')
  return `${day.getFullYear()}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`
}

const today = localDate(new Date())

type Row = [
  num: number,
  green: string,
  kg: number,
  time: string,
  status: PreviewScheduleRow['status'],
  profile: string,
  done?: [green: number, roasted: number, at: string],
]

const ROWS: Row[] = [
  [1, 'Ethiopia Guji Natural', 8, '07:30', 'done', 'Filter light', [8, 6.82, '07:42']],
  [2, 'Colombia Huila Washed', 12, '08:15', 'done', 'Espresso house', [12, 10.14, '08:29']],
  [3, 'Brazil Cerrado Pulped', 15, '09:00', 'active', 'Espresso house'],
  [4, 'Kenya Nyeri AA', 8, '09:45', 'planned', 'Filter light'],
  [5, 'Guatemala Huehuetenango', 10, '10:30', 'planned', 'Omni medium'],
  [6, 'Sumatra Mandheling', 12, '11:15', 'cancelled', 'Dark blend'],
  [7, 'Rwanda Nyamasheke', 8, '13:00', 'planned', 'Filter light'],
  [8, 'Honduras Marcala Decaf', 10, '13:45', 'planned', 'Omni medium'],
]

export const livePreviewData: readonly PreviewScheduleRow[] = ROWS.map(
  ([num, green, kg, time, status, profile, done]) => ({
    num,
    green,
    weight: `${kg.toFixed(1)} kg`,
    date: today,
    time,
    status,
    weightState: status === 'done' || status === 'active' ? 'weighed_out' : 'pending',
    profile,
    machine: num % 2 === 0 ? 'Roaster 15' : 'Roaster 5',
    operator: num <= 4 ? 'Alex' : 'Sam',
    actualGreenKg: done?.[0] ?? null,
    actualRoastedKg: done?.[1] ?? null,
    actualTime: done?.[2] ?? null,
  }),
)
