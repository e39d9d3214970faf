export declare function floorViolation(from: string, to: string): string | null
export declare const floorPlanPlugin: object
