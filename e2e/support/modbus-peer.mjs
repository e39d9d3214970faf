// A MODBUS TCP device on 127.0.0.1 for the hardware pane's register scan: it answers reads of
// holding (3) and input (4) registers from a table in which registers 0 and 2 change with every
// request and the rest stay put, and refuses every other function with exception 1.
import net from 'node:net'

export async function startModbusPeer() {
  let requests = 0
  const value = (address) => {
    if (address === 0) return 180 + (requests % 20)
    if (address === 2) return 200 - (requests % 15)
    return 1000 + address
  }
  const server = net.createServer((socket) => {
    let pending = Buffer.alloc(0)
    socket.on('data', (chunk) => {
      pending = Buffer.concat([pending, chunk])
      while (pending.length >= 7) {
        const length = pending.readUInt16BE(4)
        if (pending.length < 6 + length) break
        const frame = pending.subarray(0, 6 + length)
        pending = pending.subarray(6 + length)
        requests++
        const [transaction, unit, fn] = [frame.readUInt16BE(0), frame[6], frame[7]]
        let pdu
        if (fn === 3 || fn === 4) {
          const start = frame.readUInt16BE(8)
          const count = frame.readUInt16BE(10)
          pdu = Buffer.alloc(2 + count * 2)
          pdu[0] = fn
          pdu[1] = count * 2
          for (let i = 0; i < count; i++) pdu.writeUInt16BE(value(start + i) & 0xffff, 2 + i * 2)
        } else {
          pdu = Buffer.from([fn | 0x80, 1])
        }
        const head = Buffer.alloc(7)
        head.writeUInt16BE(transaction, 0)
        head.writeUInt16BE(0, 2)
        head.writeUInt16BE(pdu.length + 1, 4)
        head[6] = unit
        socket.write(Buffer.concat([head, pdu]))
      }
    })
    socket.on('error', () => {})
  })
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve))
  return {
    port: server.address().port,
    requests: () => requests,
    close: () => new Promise((resolve) => server.close(resolve)),
  }
}
